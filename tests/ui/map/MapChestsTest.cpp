/*
 * Checks the chest box on the first world's map, which offers a chest paid by a video and, after
 * enough videos, a free bonus chest in its place. Tests tap the box, find the popup that opens and
 * follow the video with timed waits, then compare the chest's openings and the player's count of
 * viewed videos. Some presses go directly to a handler or event, to reach a popup that is closing
 * or whose chest has run out. Two tests kill and relaunch the game to see that the counts were
 * stored.
 */
#include <gmock/gmock.h>

#include "app/App.h"
#include "data/GameConstant.h"
#include "drive/Driver.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/Slider.h"
#include "player/Player.h"
#include "player/timed/PlayerChestManager.h"
#include "services/ads/GameAdsController.h"
#include "ui/framework/UIGameButton.h"
#include "ui/map/chests/UIChestAdsDetailsPopup.h"
#include "ui/map/chests/UIChestsPanel.h"
#include "ui/meta/shop/UIChestShopDetailsPopup.h"

namespace pelrook {
namespace {

// The chest box on the first world's page of a player who has played twice.
class MapChestsTest : public testing::Test {
protected:
    // The number of games played decides whether the box is on the map; the derived fixture passes
    // 1 to get a map without it.
    explicit MapChestsTest(int gamesPlayed = 2) : Game(Options(gamesPlayed)) {
        Game.Until("Play", 15);
        Game.Wait(3);
    }

    static DriverOptions Options(int gamesPlayed) {
        DriverOptions options;
        // The number is spliced into the JSON, so 2 ends the text with "gwc":2}}.
        options.Profile = R"({"Story":{"i":true},"Stats":{"gwc":)" + std::to_string(gamesPlayed) + "}}";
        return options;
    }

    static Player& CurrentPlayer() { return App::Instance().GetPlayer(); }
    // The id must exist, as the result is dereferenced. The reference points at the manager's own
    // entry, which lets tests compare chests by address.
    static ChestData& Chest(const char* id) { return *CurrentPlayer().ChestManager().GetChestData(id); }

    static Ref<UIChestsPanel> Panel() {
        return Scenes::FindByTag("MainAppCanvas")
            ->FindDescendant("w00")
            ->FindDescendant("ChestsPanel")
            ->Get<UIChestsPanel>();
    }
    // The same node serves both chests; what it offers at the moment is read from the box's
    // Chest().
    static Ref<UIChestBox> Box() { return Panel()->GetNode().FindDescendant("ChestAdsBox")->Get<UIChestBox>(); }

    // Each video that is watched to its end counts toward the bonus chest.
    void WatchVideos(int count) {
        // The videos belong to another placement, so they raise the count without opening the ad
        // chest. Each wait lets one video end before the next begins.
        for (int i = 0; i < count; ++i) {
            GameAdsController::Instance().PlayRewardedVideo(GameAdsPlacement::FreeHeroHeal);
            Game.Wait(6);
        }
    }

    Driver Game;
};

TEST_F(MapChestsTest, AWatchedVideoPaysTheChestOnceAndAVideoClosedEarlyPaysNothing) {
    Game.Tap("ChestAdsBox");
    Game.Wait(1);
    // This reference turns false once the popup is destroyed, which the checks below rely on.
    const auto popup = Scenes::FindComponent<UIChestAdsDetailsPopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetNode().FindDescendant("Progress/Count")->Get<Text>()->GetText(), "0/20");
    EXPECT_EQ(popup->GetNode().FindDescendant("Reward3/Amount")->Get<Text>()->GetText(), "10-50");

    int requested = 0;
    GameAdsController::Instance().Events.VideoRequestedEvent.Subscribe(nullptr,
                                                                       [&](const std::string&) { ++requested; });
    Game.Tap("Open");
    // A second press while the popup may still be there must not request another video.
    if (popup) popup->OnOpenButtonClicked();
    EXPECT_EQ(requested, 1);
    // The video covers the popup, which goes.
    Game.Wait(1);
    EXPECT_FALSE(popup);
    // The popup is gone by now, so this closes the video before its end. The following wait shows
    // that no late reward arrives.
    Game.Tap("Close");
    Game.Wait(6);
    EXPECT_EQ(Chest("chestAds").OpenedCount(), 0);
    EXPECT_EQ(CurrentPlayer().ChestAdsViewedCount(), 0);

    Game.Tap("ChestAdsBox");
    Game.Wait(1);
    Game.Tap("Open");
    // This time the video runs to its end, which pays one opening and counts one view.
    Game.Wait(6);
    EXPECT_EQ(Chest("chestAds").OpenedCount(), 1);
    EXPECT_EQ(CurrentPlayer().ChestAdsViewedCount(), 1);
    Game.Kill();
    Game.Until("Play", 15);
    EXPECT_EQ(Chest("chestAds").OpenedCount(), 1);
}

TEST_F(MapChestsTest, OpenDoesNothingOnceTheChestHasNoOpeningsLeft) {
    // The popup is built by hand and stays open while the chest is emptied behind it, a state that
    // tapping the box could not reach.
    const Ref<UIChestAdsDetailsPopup> popup = UIChestAdsDetailsPopup::Create3Rewards();
    popup->Init(Chest("chestAds")).Show();
    Game.Wait(0.5f);
    while (Chest("chestAds").IsReadyForRedeem()) CurrentPlayer().ChestManager().RedeemChest(&Chest("chestAds"));
    int requested = 0;
    GameAdsController::Instance().Events.VideoRequestedEvent.Subscribe(nullptr,
                                                                       [&](const std::string&) { ++requested; });
    // The handler must look at the chest again when pressed, not rely on what held when the popup
    // opened.
    popup->OnOpenButtonClicked();
    EXPECT_EQ(requested, 0);
    // Without openings the box leaves the map.
    Game.Wait(0.1f);
    EXPECT_FALSE(Box()->GetNode().IsActiveSelf());
}

TEST_F(MapChestsTest, TwentyVideosMakeTheBoxTheFreeBonusChestWhichPaysOnce) {
    WatchVideos(GameConstant::ChestAdsFreeChestViewCountNeeded);
    // Compares addresses: the box must hold the manager's bonus chest itself.
    EXPECT_EQ(Box()->Chest(), &Chest("chestAdsExtra"));

    Game.Tap("ChestAdsBox");
    Game.Wait(1);
    const auto details = Scenes::FindComponent<UIChestShopDetailsPopup>();
    ASSERT_TRUE(details);
    EXPECT_EQ(details->GetNode().FindDescendant("Open/Label")->Get<Text>()->GetText(), "FREE");
    int reveals = 0;
    // The comparison adds 1 for the bonus chest and 0 for any other id.
    App::Instance().GetPlayer().ChestManager().Events.ChestRedeemedEvent.Subscribe(
        nullptr, [&](const std::string& id) { reveals += id == "chestAdsExtra"; });
    // Two presses on the closing popup, as from two fingers.
    details->PurchaseButtonClickedEvent.Raise(Chest("chestAdsExtra"));
    details->PurchaseButtonClickedEvent.Raise(Chest("chestAdsExtra"));
    EXPECT_EQ(reveals, 1);
    // Paying the bonus chest sets the count back to 0 and returns the box to the ad chest.
    EXPECT_EQ(CurrentPlayer().ChestAdsViewedCount(), 0);
    EXPECT_EQ(Box()->Chest(), &Chest("chestAds"));

    Game.Kill();
    Game.Until("Play", 15);
    EXPECT_EQ(CurrentPlayer().ChestAdsViewedCount(), 0);
    Game.Wait(3);
    // After the relaunch the box opens the ad chest's popup, starting again from 0/20.
    Game.Tap("ChestAdsBox");
    Game.Wait(1);
    EXPECT_TRUE(Game.IsVisible(Target::Text("0/20")));
}

TEST_F(MapChestsTest, AnyVideoClosesAnOpenAdChestPopup) {
    Game.Tap("ChestAdsBox");
    Game.Wait(1);
    const auto popup = Scenes::FindComponent<UIChestAdsDetailsPopup>();
    ASSERT_TRUE(popup);
    // A video started from elsewhere covers the map, so the popup must go although its own button
    // was not pressed.
    GameAdsController::Instance().PlayRewardedVideo(GameAdsPlacement::FreeHeroHeal);
    Game.Wait(1);
    EXPECT_FALSE(popup);
    // Lets the video run out before the fixture is torn down.
    Game.Wait(6);
}

class MapChestsNewPlayerTest : public MapChestsTest {
protected:
    MapChestsNewPlayerTest() : MapChestsTest(1) {}
};

TEST_F(MapChestsNewPlayerTest, APlayerWithFewerThanTwoGamesSeesNoAdChest) {
    // The chest itself is ready, so the box is missing because of the games played and not because
    // of the chest.
    EXPECT_TRUE(Chest("chestAds").IsReadyForRedeem());
    EXPECT_FALSE(Game.IsVisible("ChestAdsBox"));
}

}  // namespace
}  // namespace pelrook
