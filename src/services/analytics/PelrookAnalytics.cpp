/*
 * Subscribes to the hubs of the player, the app, the ads and each registered fight, and turns what
 * they raise into calls of Analytics::OnEvent. Setup must come first, since the handlers report
 * through _analytics. A stage's start and result are reported for its first play only, but the
 * loot of a fight is reported every time. Parameter names and value types have to match what
 * StatisticsEvent reads, or sending throws.
 */
#include "services/analytics/PelrookAnalytics.h"

#include "common/events/AppEvents.h"
#include "data/LevelData.h"
#include "player/Player.h"
#include "player/account/PlayerStatsManager.h"
#include "player/events/GameEvents.h"
#include "player/shop/Store.h"
#include "player/wallet/PlayerLootManager.h"
#include "player/worlds/PlayerWorldManager.h"
#include "services/ads/GameAdsController.h"

namespace pelrook {
namespace {

using enum EventAction;

// Builds the three keys that SendResource reads. The amount carries no sign; the action tells
// income from expense.
AnalyticsParameters Transaction(const std::string& lootId, int amount, TransactionReason reason) {
    return {{"lootId", lootId}, {"amount", amount}, {"reason", ToString(reason)}};
}

}  // namespace

void PelrookAnalytics::Setup(Analytics& analytics, Player& player, AppEvents& appEvents) {
    _analytics = analytics;
    _player = player;
    player.LootManager().Events.LootUpdatedEvent.Subscribe(this, &PelrookAnalytics::OnLootUpdated);
    player.WorldManager().Events.LevelUnlockedEvent.Subscribe(this, &PelrookAnalytics::OnLevelUnlocked);
    FollowApp(appEvents);
    FollowAds();
}

void PelrookAnalytics::RegisterGameEvents(GameEvents& gameEvents) {
    gameEvents.GameStartedEvent.Subscribe(this, &PelrookAnalytics::OnGameStarted);
    gameEvents.GameEndedEvent.Subscribe(this, &PelrookAnalytics::OnGameEnded);
}

// Has to mirror RegisterGameEvents: an event added there needs its line here too.
void PelrookAnalytics::UnregisterGameEvents(GameEvents& gameEvents) {
    gameEvents.GameStartedEvent.Unsubscribe(this);
    gameEvents.GameEndedEvent.Unsubscribe(this);
}

void PelrookAnalytics::FollowApp(AppEvents& app) {
    app.StoryCompletedEvent.Subscribe(this, [this](const std::string& storyId) {
        _analytics->OnEvent(EventType::Flow, FlowStoryCompleted, AnalyticsParameters{{"storyId", storyId}});
    });
    app.PrivacyAcceptedEvent.Subscribe(this, [this] { _analytics->OnEvent(EventType::Flow, FlowPrivacyAccepted, {}); });
    // The first argument is not used. Analytics::OnEvent returns early for InApp, so this report
    // goes no further than that.
    app.InAppPurchaseDoneEvent.Subscribe(this, [this](const auto&, const StoreProduct& product) {
        _analytics->OnEvent(EventType::Economy, InApp, AnalyticsParameters{{"product", product.Id}});
    });
}

void PelrookAnalytics::FollowAds() {
    // The trailing pack takes in the code and message of a failure event, so one listener fits
    // both event kinds. The inner lambda copies the action and does not depend on this local one
    // after the method returns.
    const auto follow = [this](auto& event, EventAction action) {
        event.Subscribe(this, [this, action](const std::string& placementId, const auto&...) {
            _analytics->OnEvent(EventType::Ads, action, AnalyticsParameters{{"placementId", placementId}});
        });
    };
    GameAdsEvents& ads = GameAdsController::Instance().Events;
    follow(ads.VideoRequestedEvent, AdsRequested);
    // This is a failure to play. Loading, whether it succeeds or fails, is not reported.
    follow(ads.VideoPlayFailedEvent, AdsFailed);
    follow(ads.VideoOpenedEvent, AdsOpened);
    follow(ads.VideoClosedEvent, AdsClosed);
    follow(ads.VideoRewardCompletedEvent, AdsRewarded);
}

// A fight's drops are reported together, at its end.
void PelrookAnalytics::OnLootUpdated(const LootProfile& loot, int delta, TransactionReason reason) {
    if (reason == TransactionReason::inGameDrop) return;
    // A delta of -50 becomes an Expense of 50, and 20 an Income of 20. A delta of 0 counts as
    // Income, which goes out free-form but is skipped as a resource.
    _analytics->OnEvent(EventType::Economy, delta < 0 ? Expense : Income,
                        Transaction(loot.LootId, std::abs(delta), reason));
}

void PelrookAnalytics::OnLevelUnlocked(const std::string& levelId) {
    // Kept as a float, because the design event reads "timePlayed" as exactly that type.
    const float timePlayed = _player->StatsManager().GetTimePlayedSec();
    _analytics->OnEvent(EventType::Gameplay, LevelUnlocked,
                        AnalyticsParameters{{"levelId", levelId}, {"timePlayed", timePlayed}});
}

void PelrookAnalytics::OnGameStarted(const LevelData& level) {
    // The fight is not counted yet at its start. A first play is 0 here and 1 in OnGameEnded, so
    // both are reported; a second is 1 and then 2, so neither is.
    if (level.PlayCount() == 0) OnProgression(LevelStarted, level);
}

void PelrookAnalytics::OnGameEnded(bool hasWin, const std::vector<LootProfile>& lootGathered, const LevelData& level) {
    // The fight has been counted by now, so this too means the stage's first play.
    if (level.PlayCount() == 1) OnProgression(hasWin ? LevelCompleted : LevelFailed, level);
    for (const LootProfile& loot : lootGathered) {
        AnalyticsParameters parameters = Transaction(loot.LootId, loot.Amount, TransactionReason::inGameDrop);
        // The resource event ignores this key, but CoinsPerLevel below cannot be sent without it.
        parameters["levelId"] = level.Id;
        _analytics->OnEvent(EventType::Economy, Income, parameters);
        if (hasWin && loot.LootId == LootConfigs::LOOT_COIN) {
            // Coins from a won fight are thus reported twice: 120 coins make an Income of 120 and
            // a CoinsPerLevel of 120. A lost fight reports the Income alone.
            _analytics->OnEvent(EventType::Gameplay, CoinsPerLevel, parameters);
        }
    }
}

// Both ids are required, since SendProgression reads them for a start, a win and a loss alike.
void PelrookAnalytics::OnProgression(EventAction action, const LevelData& level) {
    _analytics->OnEvent(EventType::Gameplay, action,
                        AnalyticsParameters{{"worldId", level.WorldId}, {"levelId", level.Id}});
}

}  // namespace pelrook
