// Rewarded videos without an advertiser: each of them is the game's own five-second card.
#pragma once

#include "services/ads/AdsClient.h"
#include "services/local/ProviderLine.h"

namespace pelrook {

// Under the fault Fail no video loads; under Garbage they load and cannot be shown.
class LocalAds : public IAdsClient {
public:
    void Initialize(const std::vector<std::string>& testDeviceIds, Action onCompleted) override;
    std::unique_ptr<IRewardedAd> CreateRewardedAd(const std::string& unitId) override;

private:
    class Ad;

    ProviderLine _line{"Ads"};
    Ref<Ad> _playing;
};

}  // namespace pelrook
