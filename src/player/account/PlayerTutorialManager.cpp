#include "player/account/PlayerTutorialManager.h"

#include "data/LevelData.h"

namespace pelrook {
namespace {

struct Lesson {
    std::string_view WorldId;
    int LevelIndex;
    TutorialType Type;
};

constexpr Lesson Lessons[] = {
    {"w00", 0, TutorialType::InGameQuests},       {"w00", 1, TutorialType::InGameTrap},
    {"w00", 3, TutorialType::InGameStun},         {"w00", 9, TutorialType::InGameBoss},
    {"w01", 1, TutorialType::InGameDoubleWeapon},
};

constexpr int QuestLessonRound = 3;

}  // namespace

TutorialType PlayerTutorialManager::GetInGameTutorialType(const LevelData& level) const {
    for (const Lesson& lesson : Lessons) {
        if (lesson.WorldId == level.WorldId && lesson.LevelIndex == level.LevelIndex) return lesson.Type;
    }
    return TutorialType::None;
}

bool PlayerTutorialManager::CanShowInGameQuests(const LevelData& level, int totalRoundCount) const {
    return IsCandidateForInGame(level) && !IsTutorialCompleted(TutorialType::InGameQuests) &&
           totalRoundCount == QuestLessonRound;
}

}  // namespace pelrook
