/*
 * Takes the platform's review dialog through two asynchronous steps, request and then launch, and
 * sets a stored flag once the launch succeeds. CanAskForReview reads that flag, so an error at
 * either step leaves the player eligible to be asked again.
 */
#include "services/RatingManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace pelrook {
namespace {

constexpr const char* AskedForReviewKey = "AskedForReview";

}  // namespace

// Checks nothing itself: the service must be set by Init, and CanAskForReview is the caller's
// test.
void RatingManager::RateGame() {
    _reviewManager->RequestReviewFlow({this, &RatingManager::OnFlowRequested});
}

bool RatingManager::CanAskForReview() const {
    return _reviewManager && _reviewManager->IsReachable() && !DidReviewBeenAsked();
}

bool RatingManager::DidReviewBeenAsked() const {
    return Preferences::GetInt(AskedForReviewKey) == 1;
}

void RatingManager::OnReviewAsked() {
    Preferences::SetInt(AskedForReviewKey, 1);
}

void RatingManager::OnFlowRequested(ReviewErrorCode error, const std::string& reviewInfo) {
    if (error != ReviewErrorCode::NoError) return Log::Error("Android RateGame request failed: {}", ToString(error));
    _reviewManager->LaunchReviewFlow(reviewInfo, {this, &RatingManager::OnFlowLaunched});
}

void RatingManager::OnFlowLaunched(ReviewErrorCode error) {
    if (error != ReviewErrorCode::NoError) return Log::Error("Android RateGame launch failed: {}", ToString(error));
    OnReviewAsked();
}

}  // namespace pelrook
