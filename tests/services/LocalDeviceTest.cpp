/*
 * Checks what the local notification and review providers leave in their files. The reminder is
 * written when the game pauses and cleared by the next start, and the review date is written once
 * the dialog was launched.
 */
#include "services/local/LocalDevice.h"

#include "engine/platform/Files.h"
#include "engine/scene/Node.h"
#include "services/ServicesTest.h"
#include "support/EngineTest.h"

namespace pelrook {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using LocalNotificationsTest = ServicesTest;
using RatingTest = EngineTest;

TEST_F(LocalNotificationsTest, TheReminderIsOnRecordWhileThePlayerIsAway) {
    // A missing file reads as empty, the same as a cleared one.
    const auto recorded = [&] { return Files::Read(Folder / "a/notifications.txt").value_or(""); };
    Start();
    Game->Pause();
    EXPECT_THAT(recorded(), HasSubstr("The King has gifts for you"));
    Start();
    EXPECT_EQ(recorded(), "");
}

TEST_F(RatingTest, ThePlayerCountsAsAskedOnlyOnceTheDialogWasLaunched) {
    LocalReview service;
    const Ref<RatingManager> rating = Node::Create("App")->Add<RatingManager>();
    rating->Init(service);
    // The order matters: Fail stops at the request, Garbage at the launch, and None succeeds, so
    // the player still counts as not asked at the start of each pass.
    for (const char* fault : {"Fail", "Garbage", "None"}) {
        EXPECT_FALSE(rating->DidReviewBeenAsked());
        Settings::Set("Faults.Review", std::string(fault));
        EXPECT_EQ(rating->CanAskForReview(), fault == std::string("None"));
        // Called even where CanAskForReview is false, as it is the call that brings out the two
        // errors.
        rating->RateGame();
        Step(2);
    }
    EXPECT_THAT(TakeErrors(), ElementsAre("Android RateGame request failed: ErrorRequestingFlow",
                                          "Android RateGame launch failed: ErrorLaunchingFlow"));
    EXPECT_FALSE(rating->CanAskForReview());
    EXPECT_THAT(Files::Read(DataFolder / "review-prompts.txt").value(), HasSubstr("2026-01-05"));
}

}  // namespace
}  // namespace pelrook
