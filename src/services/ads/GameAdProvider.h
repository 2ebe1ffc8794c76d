// Keeps one loaded video ready for each placement, and passes its notices to the controller on the next frame.
#pragma once

#include <map>

#include "engine/scene/Component.h"
#include "services/ads/AdsClient.h"

namespace pelrook {

class GameAdsController;

class GameAdProvider : public Component {
public:
    void Setup(GameAdsController& controller);

    // False while the video is loading. One that is missing starts to.
    bool ShowRewardedVideo(const std::string& placementId);

private:
    void LoadAllAds();
    void CreateAndLoadRewardedAd(const std::string& placementId);

    // Has the handler called with the placement that the ad holds by then; with an empty one if it holds none.
    template <class... Args>
    void Forward(IRewardedAd& ad, Event<Args...>& notice, void (GameAdProvider::*handler)(const std::string&, Args...));
    std::string GetPlacementId(const Ref<IRewardedAd>& sender) const;

    void HandleRewardedAdLoaded(const std::string& placementId);
    void HandleRewardedAdFailedToLoad(const std::string& placementId, int code, const std::string& message);
    void HandleRewardedAdOpening(const std::string& placementId);
    void HandleRewardedAdFailedToShow(const std::string& placementId, int code, const std::string& message);
    void HandleUserEarnedReward(const std::string& placementId);
    void HandleRewardedAdClosed(const std::string& placementId);

    Ref<GameAdsController> _controller;
    std::map<std::string, std::unique_ptr<IRewardedAd>> _rewardedAds;
};

}  // namespace pelrook
