/*
 * Holds at most one rewarded ad per placement id and renews it after use. Setup initializes the
 * ads service, and its completion loads an ad for each placement that has none yet. Notices from
 * an ad are posted to the main thread, traced back to a placement through the map, and handed to
 * the controller. A closed ad is replaced at once, while a failed one is erased and is created
 * again when its video is next asked for.
 */
#include "services/ads/GameAdProvider.h"

#include "common/utils/EnumUtils.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/Settings.h"
#include "services/Providers.h"
#include "services/ads/GameAdsController.h"

namespace pelrook {
namespace {

// For "ChestAds" this reads the setting "Ads.Units.ChestAds". A name that is no placement, or None
// itself, reads "Ads.Units.Default".
std::string GetUnitAdId(const std::string& placementId) {
    const GameAdsPlacement placement = EnumUtils::TryParse(placementId, GameAdsPlacement::None);
    return Settings::GetString("Ads.Units." + (placement == GameAdsPlacement::None ? "Default" : ToString(placement)));
}

}  // namespace

void GameAdProvider::Setup(GameAdsController& controller) {
    _controller = controller;
    if (!Providers::Ads) return;
    // Posted, so that the map is filled on the main thread and not inside the service's own
    // callback.
    const auto onCompleted = [this] { MainThread::Post({this, &GameAdProvider::LoadAllAds}); };
    Providers::Ads->Initialize(Settings::GetList("Ads.TestDevices"), {this, onCompleted});
}

bool GameAdProvider::ShowRewardedVideo(const std::string& placementId) {
    const auto entry = _rewardedAds.find(placementId);
    if (entry == _rewardedAds.end()) {
        // The answer is false even if the new ad loads at once, so the caller has to ask again
        // after VideoLoadedEvent.
        CreateAndLoadRewardedAd(placementId);
        return false;
    }
    if (!entry->second->IsLoaded()) return false;
    entry->second->Show();
    return true;
}

// An ad that was asked for before the service was ready may be playing by now, and replacing it would lose its reward.
void GameAdProvider::LoadAllAds() {
    for (const GameAdsPlacement placement : EnumValues<GameAdsPlacement>()) {
        const std::string id = ToString(placement);
        if (placement != GameAdsPlacement::None && !_rewardedAds.contains(id)) CreateAndLoadRewardedAd(id);
    }
}

void GameAdProvider::CreateAndLoadRewardedAd(const std::string& placementId) {
    // An empty id comes from a notice whose ad has left the map. Without this test a closed ad of
    // that kind would add an entry under "".
    if (placementId.empty() || !Providers::Ads) return;
    // The assignment destroys any earlier ad of this placement. The map owns the new one, so the
    // reference holds until that entry is erased or replaced.
    IRewardedAd& ad = *(_rewardedAds[placementId] = Providers::Ads->CreateRewardedAd(GetUnitAdId(placementId)));
    Forward(ad, ad.LoadedEvent, &GameAdProvider::HandleRewardedAdLoaded);
    Forward(ad, ad.FailedToLoadEvent, &GameAdProvider::HandleRewardedAdFailedToLoad);
    Forward(ad, ad.OpeningEvent, &GameAdProvider::HandleRewardedAdOpening);
    Forward(ad, ad.FailedToShowEvent, &GameAdProvider::HandleRewardedAdFailedToShow);
    Forward(ad, ad.EarnedRewardEvent, &GameAdProvider::HandleUserEarnedReward);
    Forward(ad, ad.ClosedEvent, &GameAdProvider::HandleRewardedAdClosed);
    // Comes after the subscriptions, as a notice may be raised before Load returns. Since the
    // handlers are posted, a failure raised in here does not erase the ad while its own Load is
    // still running.
    ad.Load();
}

template <class... Args>
void GameAdProvider::Forward(IRewardedAd& ad, Event<Args...>& notice,
                             void (GameAdProvider::*handler)(const std::string&, Args...)) {
    notice.Subscribe(this, [this, handler, sender = Ref(ad)](Args... args) {
        // The capture by value copies the message text, which is only a reference in the notice.
        // The placement is looked up when the posted call runs, not when the notice arrives.
        MainThread::Post({this, [=, this] { (this->*handler)(GetPlacementId(sender), args...); }});
    });
}

std::string GameAdProvider::GetPlacementId(const Ref<IRewardedAd>& sender) const {
    for (const auto& [placementId, ad] : _rewardedAds) {
        if (sender == ad.get()) return placementId;
    }
    return "";
}

void GameAdProvider::HandleRewardedAdLoaded(const std::string& placementId) {
    _controller->Events.VideoLoadedEvent.Raise(placementId);
}

void GameAdProvider::HandleRewardedAdFailedToLoad(const std::string& placementId, int code,
                                                  const std::string& message) {
    // Erased before the event, so that a listener asking for the video again starts a new load.
    // The id is a copy made by GetPlacementId and not the map's key, so it outlives the entry.
    _rewardedAds.erase(placementId);
    _controller->Events.VideoLoadingFailedEvent.Raise(placementId, code, message);
}

void GameAdProvider::HandleRewardedAdOpening(const std::string& placementId) {
    _controller->OnVideoOpened(placementId);
}

void GameAdProvider::HandleRewardedAdFailedToShow(const std::string& placementId, int code,
                                                  const std::string& message) {
    _rewardedAds.erase(placementId);
    _controller->Events.VideoPlayFailedEvent.Raise(placementId, code, message);
}

void GameAdProvider::HandleUserEarnedReward(const std::string& placementId) {
    _controller->GiveRewards(placementId);
}

void GameAdProvider::HandleRewardedAdClosed(const std::string& placementId) {
    _controller->OnVideoClosed(placementId);
    // Runs after the controller has been told, because it destroys the ad that has just closed.
    // Later notices from that ad find no placement.
    CreateAndLoadRewardedAd(placementId);
}

}  // namespace pelrook
