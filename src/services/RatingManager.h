// Asks the platform to show its rating dialog, and remembers that the player has been asked.
#pragma once

#include <string>

#include "engine/core/Enum.h"
#include "engine/scene/Component.h"

namespace pelrook {

PELROOK_ENUM(ReviewErrorCode, NoError, ErrorRequestingFlow, ErrorLaunchingFlow);

// Its answers come on a later frame.
class IReviewService : public Tracked {
public:
    virtual bool IsReachable() const = 0;
    virtual void RequestReviewFlow(Callback<ReviewErrorCode, const std::string& /*reviewInfo*/> onDone) = 0;
    virtual void LaunchReviewFlow(const std::string& reviewInfo, Callback<ReviewErrorCode> onDone) = 0;
};

class RatingManager : public Component {
public:
    void Init(IReviewService& reviewManager) { _reviewManager = reviewManager; }

    void RateGame();
    bool CanAskForReview() const;
    bool DidReviewBeenAsked() const;
    void OnReviewAsked();

    // The results screen's cue. The game never asks unprompted.
    void MaybeAskForRating() {}

private:
    void OnFlowRequested(ReviewErrorCode error, const std::string& reviewInfo);
    void OnFlowLaunched(ReviewErrorCode error);

    Ref<IReviewService> _reviewManager;
};

}  // namespace pelrook
