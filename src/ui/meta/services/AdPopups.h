// The popups around a rewarded video that is not ready, or that could not be played.
#pragma once

#include "player/rewards/Rewards.h"
#include "services/ServiceScreens.h"
#include "ui/framework/Popups.h"

namespace pelrook {

// Waits, with no time-out, for a placement's video to load, and then asks for it again.
class UILoadingAdMenu : public UIClosablePopup, public IAdLoadingScreen {
public:
    void Open(GameAdsController& adsController, GameAdsPlacement placement,
              const RewardContext& rewardContext) override;

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnPop() override { _waitLife.End(); }

private:
    void Close();
    void OnVideoLoaded(const std::string& placementId);
    void OnVideoLoadingFailed(const std::string& placementId, int errorCode, const std::string& errorMessage);

    Ref<Text> _messageText;
    Ref<Node> _busySign;
    Ref<GameAdsController> _adsController;
    GameAdsPlacement _requestedPlacement = GameAdsPlacement::None;
    RewardContext _rewardContext;
    // From Open until it closes or is taken off its stack.
    Lifetime _waitLife;
};

// Its close button destroys it.
class UINoAdsAvailablePanel : public UIClosablePopup {
public:
    static Ref<UINoAdsAvailablePanel> Create() { return CreateFrom<UINoAdsAvailablePanel>("UI/NoAdsAvailablePopup"); }

    void Init(int errorCode, const std::string& errorMessage);

protected:
    void Describe(Fields& fields) override;

private:
    Ref<Text> _messageText;
};

}  // namespace pelrook
