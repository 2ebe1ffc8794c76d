/*
 * Looks a stage up in its world's list of lessons to find which tutorial it teaches, and lets the
 * quests be introduced only in one set round of a stage that teaches something.
 */
#include "player/account/PlayerTutorialManager.h"

#include "data/LevelData.h"

namespace pelrook {
namespace {

constexpr int QuestLessonRound = 3;

}  // namespace

TutorialType PlayerTutorialManager::GetInGameTutorialType(const LevelData& level) const {
    // The first lesson listed for the stage's index wins.
    for (const WorldLesson& lesson : level.World().Lessons) {
        if (lesson.LevelIndex == level.LevelIndex) return lesson.Type;
    }
    return TutorialType::None;
}

bool PlayerTutorialManager::CanShowInGameQuests(const LevelData& level, int totalRoundCount) const {
    return IsCandidateForInGame(level) && !IsTutorialCompleted(TutorialType::InGameQuests) &&
           totalRoundCount == QuestLessonRound;
}

}  // namespace pelrook
