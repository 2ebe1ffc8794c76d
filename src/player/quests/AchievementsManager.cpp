/*
 * Pushes finished achievements to the games service when the manager is built, at every login and
 * whenever a quest completes. Each path ends in OnAchievementProgressUpdate, which drops the
 * report if the id is empty or nobody is logged in. The pass over completed quests at login makes
 * up for reports dropped before it.
 */
#include "player/quests/AchievementsManager.h"

#include "engine/core/Log.h"
#include "player/PlayerServices.h"
#include "player/quests/NonLevelQuestManager.h"

namespace pelrook {

AchievementsManager::AchievementsManager(NonLevelQuestManager& quests, IGamesService* service) : _service(service) {
    if (!service) return;
    CheckForCompletion(quests.GetAchievementQuests());
    // EventsQuest is shared with the daily quests, so OnQuestCompleted must cope with a quest that
    // has no platform id.
    quests.EventsQuest.QuestCompletedEvent.Subscribe(this, &AchievementsManager::OnQuestCompleted);
    service->LoginEvent.Subscribe(this, [this, &quests] { CheckForCompletion(quests.GetAchievementQuests()); });
}

void AchievementsManager::CheckForCompletion(const Quests& quests) const {
    for (const auto& quest : quests) {
        if (quest->Completed()) OnQuestCompleted(*quest);
    }
}

void AchievementsManager::OnQuestCompleted(const Quest& quest) const {
    OnAchievementProgressUpdate(quest.PlatformPlayGamesId(), 100);
}

void AchievementsManager::OnAchievementProgressUpdate(const std::string& achievementId, double percent) const {
    if (achievementId.empty() || !_service || !_service->IsLoggedIn()) return;
    // Holds its own copy of the id, since the caller's string may be gone when the answer arrives.
    const auto onDone = [achievementId](bool succeeded) {
        if (!succeeded) Log::Warning("Failed to report the achievement {}", achievementId);
    };
    _service->ReportProgress(achievementId, percent, {this, onDone});
}

}  // namespace pelrook
