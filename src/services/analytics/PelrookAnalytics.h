// Listens to the game's hubs, and turns what happens there into analytics events.
#pragma once

#include <vector>

#include "services/analytics/Analytics.h"

namespace pelrook {

class LevelData;
struct LootProfile;
// Declared without its values, which fixes the underlying type as int; the full definition has to
// agree.
enum class TransactionReason;

class PelrookAnalytics : public Component {
public:
    // Subscribes to hubs that outlast a single fight, so it is called once and before
    // RegisterGameEvents.
    void Setup(Analytics& analytics, Player& player, AppEvents& appEvents);
    void RegisterGameEvents(GameEvents& gameEvents);
    void UnregisterGameEvents(GameEvents& gameEvents);

private:
    void FollowApp(AppEvents& app);
    void FollowAds();

    // The sign of delta decides between Expense and Income.
    void OnLootUpdated(const LootProfile& loot, int delta, TransactionReason reason);
    void OnLevelUnlocked(const std::string& levelId);
    void OnGameStarted(const LevelData& level);
    // Expects the play count to include the fight that has just ended.
    void OnGameEnded(bool hasWin, const std::vector<LootProfile>& lootGathered, const LevelData& level);
    void OnProgression(EventAction action, const LevelData& level);

    Ref<Analytics> _analytics;
    Ref<Player> _player;
};

}  // namespace pelrook
