/*
 * Asks for rewarded videos under the fault set in "Faults.Ads" and checks which events follow, in
 * what order, and what the player is paid. StartWithFault() starts the game and ties the
 * controller's events to the journal Notes; After() lets game time pass and takes what was noted
 * meanwhile. The fault can be changed while the game runs, and the requests that follow, or one
 * that is still loading, then meet the new one.
 */
#include "app/App.h"
#include "app/Universe.h"
#include "common/events/AppEvents.h"
#include "player/heroes/PlayerHeroManager.h"
#include "services/ServicesTest.h"
#include "services/ads/GameAdsController.h"
#include "support/Journal.h"

namespace pelrook {
namespace {

using enum GameAdsPlacement;

class AdsTest : public ServicesTest {
protected:
    void StartWithFault(const char* fault) {
        Set("Faults.Ads", fault);
        Start();
        Ads().Events.VideoOpenedEvent.Subscribe(nullptr, Notes.Noting("opened"));
        Ads().Events.VideoPlayFailedEvent.Subscribe(nullptr, Notes.Noting("failed"));
        // The reward notes its placement's id where the other events note a fixed word, so a video
        // seen to its end reads "opened ChestAds closed".
        Ads().Events.VideoRewardCompletedEvent.Subscribe(nullptr, [this](const std::string& id) { Notes.Note(id); });
        Ads().Events.VideoClosedEvent.Subscribe(nullptr, Notes.Noting("closed"));
    }

    static GameAdsController& Ads() { return GameAdsController::Instance(); }

    std::string After(float seconds) {
        Game->Wait(seconds);
        return Notes.Take();
    }

    Journal Notes;
};

TEST_F(AdsTest, EveryPlacementPaysOnceAtTheEndOfItsVideo) {
    StartWithFault("None");
    HeroData& hero = *GetPlayer().HeroManager().GetHeroData("heroTheobald");
    hero.Profile.HP = 1;
    int revives = 0;
    App::Instance().Events().FreeReviveTriggeredEvent.Subscribe(nullptr, [&] { ++revives; });

    // FreeHeroHeal comes last because it raises the HP that the loop expects to be 1 before each
    // video. ChestAds stands twice to show that a placement can pay again, and all six videos add
    // to the viewed count.
    for (const auto placement : {ChestAds, ChestAds, ChestAdsPremium, HeroRevive, IdleRewardsBoost, FreeHeroHeal}) {
        EXPECT_EQ(hero.Profile.HP, 1);
        Ads().PlayRewardedVideo(placement, {.HeroId = "heroTheobald"});
        // The video is still running at 4.9 seconds and has ended by 5.9.
        EXPECT_EQ(After(4.9f), "opened");
        EXPECT_EQ(After(1), ToString(placement) + " closed");
    }
    EXPECT_EQ(GetPlayer().ChestAdsViewedCount(), 6);
    EXPECT_GT(hero.Profile.HP, 1);
    EXPECT_EQ(revives, 1);

    // What a video paid is kept, even by a game that is killed at once.
    Start();
    EXPECT_EQ(GetPlayer().ChestAdsViewedCount(), 6);
}

TEST_F(AdsTest, AVideoThatIsClosedEarlyOrCutOffByARebootPaysNothing) {
    StartWithFault("None");
    Ads().PlayRewardedVideo(ChestAds);
    Game->Wait(4.9f);
    Game->Tap("Close");
    EXPECT_EQ(After(6), "opened closed");
    EXPECT_EQ(GetPlayer().ChestAdsViewedCount(), 0);

    Ads().PlayRewardedVideo(ChestAds);
    Game->Wait(1);
    // The reboot closes the running video without its reward, and the controller must then be able
    // to play the next one.
    Universe::Instance().Reboot("");
    EXPECT_EQ(After(6), "opened closed");
    Ads().PlayRewardedVideo(ChestAds);
    EXPECT_EQ(After(6), "opened ChestAds closed");
}

TEST_F(AdsTest, TheLoadingPopupPlaysItsOwnVideoOnceThatHasLoadedUnlessItWasClosed) {
    StartWithFault("Stall");
    Ads().PlayRewardedVideo(ChestAds);
    Game->Wait(1);
    Game->Tap("Close");
    // The first request was given up by closing its popup. When the fault is lifted, just the
    // second one may play, so ChestAds must be missing from the notes.
    Ads().PlayRewardedVideo(IdleRewardsBoost);
    EXPECT_EQ(After(30), "");
    EXPECT_TRUE(Game->IsVisible(Target::Text("Loading...")));

    Set("Faults.Ads", "None");
    EXPECT_EQ(After(12), "opened IdleRewardsBoost closed");
    Game->ExpectAbsent(Target::Text("Loading..."));
}

TEST_F(AdsTest, AFailureIsToldAndTheNextRequestStartsAfresh) {
    StartWithFault("Fail");
    Ads().PlayRewardedVideo(ChestAds);
    Game->Until(Target::Text("We weren't able to load the ad. Error: 2 No video is available."), 1);
    Game->Tap("Close");
    Game->Wait(1);

    Set("Faults.Ads", "Garbage");
    Ads().PlayRewardedVideo(ChestAds);
    // Nothing was taken from the journal before this, so the lone "failed" also shows that the
    // load failure above raised none of the noted events.
    EXPECT_EQ(After(6), "failed");
    Set("Faults.Ads", "None");
    Ads().PlayRewardedVideo(ChestAds);
    EXPECT_EQ(After(6), "opened ChestAds closed");
}

}  // namespace
}  // namespace pelrook
