// The hub of the rewarded videos. A placement id is the name of a GameAdsPlacement, such as "ChestAds".
#pragma once

#include <string>

#include "engine/core/Event.h"

namespace pelrook {

struct GameAdsEvents {
    using PlacementEvent = Event<const std::string& /*placementId*/>;
    using FailureEvent = Event<const std::string& /*placementId*/, int /*code*/, const std::string& /*message*/>;

    PlacementEvent VideoRequestedEvent;
    FailureEvent VideoPlayFailedEvent;
    PlacementEvent VideoOpenedEvent;
    PlacementEvent VideoClosedEvent;

    // After the controller has granted its own part, and before the video is closed.
    PlacementEvent VideoRewardCompletedEvent;
    PlacementEvent VideoLoadedEvent;
    FailureEvent VideoLoadingFailedEvent;
};

}  // namespace pelrook
