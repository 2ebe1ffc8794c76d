// Reports completed achievements to the platform's games service. Nothing is queued: all of them are reported again at
// every launch and every sign-in.
#pragma once

#include "player/quests/Quest.h"

namespace pelrook {

class IGamesService;
class NonLevelQuestManager;

class AchievementsManager : public Tracked {
public:
    // Without a service nothing is reported.
    AchievementsManager(NonLevelQuestManager& quests, IGamesService* service);

    void CheckForCompletion(const Quests& quests) const;
    void OnAchievementProgressUpdate(const std::string& achievementId, double percent) const;

private:
    void OnQuestCompleted(const Quest& quest) const;

    IGamesService* _service;
};

}  // namespace pelrook
