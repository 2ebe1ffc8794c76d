/*
 * Drives RatingManager against a fake review service that answers inside the call, so no frames
 * have to run between RateGame and the checks. The fake's public fields choose whether it is
 * online and which of the two steps fails, request or launch.
 */
#include <gmock/gmock.h>

#include "engine/platform/Preferences.h"
#include "engine/scene/Node.h"
#include "services/RatingManager.h"
#include "support/EngineTest.h"

namespace pelrook {
namespace {

// Answers at once, as it is told to.
class FakeReviewService : public IReviewService {
public:
    bool IsReachable() const override { return IsOnline; }

    void RequestReviewFlow(Callback<ReviewErrorCode, const std::string&> onDone) override {
        // The info is passed even with an error; LaunchedWith later shows whether it reached the
        // launch unchanged.
        onDone(RequestError, "info");
    }

    void LaunchReviewFlow(const std::string& reviewInfo, Callback<ReviewErrorCode> onDone) override {
        LaunchedWith = reviewInfo;
        onDone(LaunchError);
    }

    bool IsOnline = true;
    ReviewErrorCode RequestError = ReviewErrorCode::NoError;
    ReviewErrorCode LaunchError = ReviewErrorCode::NoError;
    std::string LaunchedWith;
};

class RatingManagerTest : public EngineTest {
protected:
    RatingManagerTest() : Rating(Node::Create("App")->Add<RatingManager>()) { Rating->Init(Service); }

    // Declared before Rating, so it is built first and destroyed last, and the manager can hold on
    // to it.
    FakeReviewService Service;
    Ref<RatingManager> Rating;
};

TEST_F(RatingManagerTest, AsksOnlineAndOnlyUntilTheDialogHasBeenLaunched) {
    Service.IsOnline = false;
    EXPECT_FALSE(Rating->CanAskForReview());
    Service.IsOnline = true;
    EXPECT_TRUE(Rating->CanAskForReview());

    Rating->RateGame();
    EXPECT_EQ(Service.LaunchedWith, "info");
    EXPECT_TRUE(Rating->DidReviewBeenAsked());
    EXPECT_FALSE(Rating->CanAskForReview());
    // Stores the preferences before the engine restarts, so that the value read afterwards is the
    // one that was kept.
    Preferences::Flush();
    RestartEngine();
    EXPECT_EQ(Preferences::GetInt("AskedForReview"), 1);
}

TEST_F(RatingManagerTest, AFailureIsLoggedAndLetsTheNextTryAskAgain) {
    Service.RequestError = ReviewErrorCode::ErrorRequestingFlow;
    Rating->RateGame();
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Android RateGame request failed: ErrorRequestingFlow"));
    // With the request repaired, the second try gets as far as the launch. Its different error
    // shows that the first failure did not block it.
    Service.RequestError = ReviewErrorCode::NoError;
    Service.LaunchError = ReviewErrorCode::ErrorLaunchingFlow;
    Rating->RateGame();
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Android RateGame launch failed: ErrorLaunchingFlow"));
    EXPECT_FALSE(Rating->DidReviewBeenAsked());
    EXPECT_TRUE(Rating->CanAskForReview());
}

}  // namespace
}  // namespace pelrook
