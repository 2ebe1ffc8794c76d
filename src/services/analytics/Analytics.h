// The front through which every analytics event leaves. It falls silent for good once a wallet has been tampered with.
#pragma once

#include "engine/scene/Component.h"
#include "services/analytics/AnalyticsClient.h"
#include "services/analytics/IBattleAnalytics.h"

namespace pelrook {

class PelrookAnalytics;
class Player;
struct AppEvents;
struct GameEvents;

PELROOK_ENUM(EventType, App, Gameplay, Economy, Flow, Ads);
PELROOK_ENUM(EventAction, Boot, FirstBoot, LevelStarted, LevelCompleted, LevelFailed, LevelUnlocked, Expense, Income,
             InApp, CoinsPerLevel, FlowStoryCompleted, FlowPrivacyAccepted, AdsRequested, AdsFailed, AdsOpened,
             AdsClosed, AdsRewarded);

class Analytics : public Component, public IBattleAnalytics {
public:
    // Once for each App, when it has its player, whose hubs and the App's it follows. Reports the boot.
    void Setup(Player& player, AppEvents& appEvents, bool isNewAccount);

    // Follows a fight for as long as its hub lives.
    void RegisterGameEvents(GameEvents& gameEvents) override;
    void UnregisterGameEvents(GameEvents& gameEvents) override;

    void OnEvent(EventType type, const std::string& action, const std::optional<AnalyticsParameters>& parameters);
    void OnEvent(EventType type, EventAction action, const std::optional<AnalyticsParameters>& parameters);

private:
    void OnBoot(bool isFirst);
    void OnImplausibleAmount();
    void UpdateCrashMetadata() const;

    Ref<PelrookAnalytics> _analytics;
    Ref<Player> _player;
    bool _isTampered = false;
};

}  // namespace pelrook
