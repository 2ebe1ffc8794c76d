// What the game needs of a service that shows rewarded videos.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace pelrook {

// One showing of one video. Its notices may come at any moment, even before a call returns.
class IRewardedAd : public Tracked {
public:
    Event<> LoadedEvent;
    Event<int /*code*/, const std::string& /*message*/> FailedToLoadEvent;
    Event<> OpeningEvent;
    Event<int /*code*/, const std::string& /*message*/> FailedToShowEvent;
    Event<> EarnedRewardEvent;
    Event<> ClosedEvent;

    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class IAdsClient : public Tracked {
public:
    virtual void Initialize(const std::vector<std::string>& testDeviceIds, Action onCompleted) = 0;
    virtual std::unique_ptr<IRewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
};

}  // namespace pelrook
