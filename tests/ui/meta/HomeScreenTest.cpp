/*
 * Checks the home screen from a new player's first sight of it to the replay of a finished stage,
 * along with the wallet bars and the bot that plays by itself. Most steps go through the driver as
 * taps, key presses and waits; events that a tap cannot cause, such as a failed video, are raised
 * directly on the object that owns them. The menu stack is the common yardstick: the home panel on
 * top means that a popup has gone, and an empty stack that the battle has taken over. Cases that
 * need a new player go through OpenHome, which must come before any lookup of nodes because it
 * restarts the game.
 */
#include <gmock/gmock.h>

#include "app/App.h"
#include "app/dev/Bot.h"
#include "battle/GameController.h"
#include "battle/MiniMapState.h"
#include "drive/Driver.h"
#include "effects/world/WorldRenderer.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/Pager.h"
#include "player/Player.h"
#include "player/events/GameEvents.h"
#include "player/wallet/PlayerLootManager.h"
#include "player/worlds/PlayerWorldManager.h"
#include "services/ads/GameAdsController.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/UIMenuStack.h"
#include "ui/meta/home/MetaScreens.h"
#include "ui/meta/home/UIHomePanel.h"
#include "ui/meta/services/AdPopups.h"
#include "ui/meta/wallet/UIMenuHudPanel.h"

namespace pelrook {
namespace {

// A first start goes to the intro story; the second to the home screen, once its loading screen has gone.
void OpenHome(Driver& driver) {
    // The wait lets the first start get far enough to count. A failed ASSERT below ends only this
    // helper, and the calling case goes on.
    driver.Wait(4);
    driver.Restart();
    driver.Until("Play", 15);
    ASSERT_TRUE(driver.WaitUntil([&] { return driver.CanTap("Play"); }, 5));
}

// Gives the text as drawn, with its padding and thousands gap: 100 reads "  100" and 1700 reads "
// 1 700", but zero is a bare "0".
std::string Shown(const Ref<UILootBarPlayer>& bar) {
    return bar->GetNode().FindDescendant("Amount")->Get<Text>()->GetText();
}

// The question's close is its back-key button, so a second back key takes the question back, as a tap on it does.
TEST(HomeScreen, ANewPlayerSeesLockedTabsAndTheBackKeyAsksToQuitAndTakesTheQuestionBack) {
    Driver driver;
    OpenHome(driver);
    EXPECT_TRUE(driver.IsVisible("StatsFake"));
    EXPECT_TRUE(driver.IsVisible("ShopFake"));
    driver.ExpectAbsent("ShopBadge");

    // The question is dismissed once by key and once by tap, and both ways must lead back to the
    // same state.
    for (const bool byKey : {true, false}) {
        driver.PressKey(Key::Escape);
        driver.Wait(0.5f);
        EXPECT_TRUE(driver.IsVisible(Target::Text("Do you really want to leave the game?")));
        // The home panel and the question, nothing else.
        EXPECT_EQ(UIMenuStack::Instance().Count(), 2);
        if (byKey) {
            driver.PressKey(Key::Escape);
        } else {
            driver.Tap("Close");
        }
        driver.Wait(0.5f);
        driver.ExpectAbsent(Target::Text("Do you really want to leave the game?"));
        EXPECT_EQ(UIMenuStack::Instance().Peek(), UIHomePanel::Instance());
    }
}

// The statistics and shop tabs open after a few games; they must take the place of the locked ones, no more.
TEST(HomeScreen, TabsThatOpenAfterAFewGamesAreAsLargeAsTheOthers) {
    // This profile brings up the home screen at the first start with the tabs already open, so no
    // OpenHome is needed.
    Driver driver({.Profile = R"({"Story": {"i": true}, "Stats": {"gwc": 3}})"});
    driver.Until("Play", 15);
    ASSERT_TRUE(driver.IsVisible("Stats"));
    const Node& bar = *UIHomePanel::Instance()->GetNode().FindDescendant("TabBar");
    const Rect heroes = bar.FindDescendant("Heroes")->WorldRect();
    for (const char* name : {"Stats", "Shop"}) {
        const Rect tab = bar.FindDescendant(name)->WorldRect();
        EXPECT_NEAR(tab.Width(), heroes.Width(), 0.5f) << name;
        EXPECT_NEAR(tab.Height(), heroes.Height(), 0.5f) << name;
        EXPECT_NEAR(tab.Min.y, heroes.Min.y, 0.5f) << name;
    }
}

TEST(HomeScreen, PlayStartsTheSelectedStageOnceAndLeavesTheMapBehind) {
    Driver driver;
    OpenHome(driver);
    const Ref<GameController> game = Scenes::FindComponent<GameController>();
    driver.Tap("Play");
    driver.Wait(0.5f);
    // The first tap only opens the briefing; the game becomes ready with the second.
    EXPECT_FALSE(game->IsReadyToStart());
    driver.Tap("Play");  // The briefing's.
    EXPECT_TRUE(game->IsReadyToStart());
    // The home screen's own button, as it fades out, opens no second briefing.
    UIHomePanel::Instance()->GetNode().FindDescendant("Play")->Get<UIGameButton>()->ClickEvent.Raise();
    driver.Wait(0.1f);
    EXPECT_FALSE(MetaScreens::Find(MetaScreens::PreFight)->GetNode().IsActive());
    // The fade's own length and a margin, so the panel must be inactive by the check below.
    driver.Wait(UIHomePanel::PopAnimationDuration + 0.2f);
    EXPECT_FALSE(UIHomePanel::Instance()->GetNode().IsActive());
    EXPECT_EQ(UIMenuStack::Instance().Count(), 0);
    EXPECT_TRUE(game->GetWorldRenderer().GetNode().IsActive());
    EXPECT_TRUE(Scenes::FindByTag("GamePanel"));
}

// A new player has a hero in the first world only, and the second is locked.
TEST(HomeScreen, TheTopBarAndTheBottomMenuLeaveAsTheLockedWorldsPageComesIn) {
    Driver driver;
    OpenHome(driver);
    const Ref<Pager> pager = Scenes::Find("WorldSelector")->Get<Pager>();
    // Empty pages are enough, because the bars follow the pager's position and not what a page
    // contains.
    for (int page = 0; page < 5; ++page) pager->AddPage(*Node::Create(fmt::format("Page{}", page), pager->Content()));
    // One frame lets the layout settle before the resting positions are recorded; they are
    // compared exactly later on.
    driver.Step();
    const Ref<Node> topBar = Scenes::Find("TopBar");
    const Ref<Node> bottomMenu = Scenes::Find("BottomMenu");
    const Vec2 topBarRest = topBar->AnchoredPosition();
    const Vec2 bottomMenuRest = bottomMenu->AnchoredPosition();

    pager->JumpToPage(1);
    driver.Step();
    // Each bar is moved by its full height, the top one up and the bottom one down: a bar 120 high
    // would stand at 120 or at -120.
    EXPECT_FLOAT_EQ(topBar->AnchoredPosition().y, topBar->Size().y);
    EXPECT_FLOAT_EQ(bottomMenu->AnchoredPosition().y, -bottomMenu->Size().y);
    EXPECT_FALSE(driver.CanTap("Settings"));

    pager->JumpToPage(0);
    driver.Step();
    EXPECT_EQ(topBar->AnchoredPosition(), topBarRest);
    EXPECT_EQ(bottomMenu->AnchoredPosition(), bottomMenuRest);
    EXPECT_TRUE(driver.CanTap("Settings"));
}

// Its close button destroys the popup, so the next failure needs a new one.
TEST(HomeScreen, EveryFailedVideoIsExplainedEvenAfterTheLastExplanationWasClosed) {
    Driver driver;
    OpenHome(driver);
    for (int failure = 0; failure < 2; ++failure) {
        // The failure is announced without any video being asked for, so the case does not depend
        // on an ad service.
        GameAdsController::Instance().Events.VideoPlayFailedEvent.Raise("ChestAds", 3, "No fill");
        driver.Wait(0.5f);
        const Ref<UIMenu> top = UIMenuStack::Instance().Peek();
        ASSERT_TRUE(top && top->GetNode().Get<UINoAdsAvailablePanel>()) << failure;
        driver.Tap("Close");
        driver.Wait(0.5f);
        // The reference turns false once its popup is destroyed, which tells this from a popup
        // that is merely hidden.
        EXPECT_FALSE(top);
        EXPECT_EQ(UIMenuStack::Instance().Peek(), UIHomePanel::Instance());
    }
}

TEST(WalletBars, CountToEachBalanceAndALockedBarWaitsForItsUnlock) {
    Driver driver;
    OpenHome(driver);
    PlayerLootManager& wallet = App::Instance().GetPlayer().LootManager();
    const Ref<UILootBarPlayer> coins = UILootBarPlayer::Get(UILootBarPlayer::CoinsTag);
    const Ref<UILootBarPlayer> rubies = UILootBarPlayer::Get(UILootBarPlayer::RubyTag);
    EXPECT_EQ(Shown(coins), "0");
    EXPECT_EQ(Shown(rubies), "  100");

    wallet.Add("lootCoin", 1200, TransactionReason::generic);
    // Two payments in a row share one count: after 0.2 s it is still running, and by 0.5 s it
    // stands at their sum, 1200 + 500 = 1700.
    wallet.Add("lootCoin", 500, TransactionReason::generic);
    driver.Wait(0.2f);
    EXPECT_NE(Shown(coins), " 1 700");
    driver.Wait(0.3f);
    EXPECT_EQ(Shown(coins), " 1 700");

    // While locked, the bar keeps 1700 although the wallet already holds 1750; the unlock starts
    // the count that was held back.
    coins->Lock();
    wallet.Add("lootCoin", 50, TransactionReason::generic);
    driver.Wait(0.5f);
    EXPECT_EQ(Shown(coins), " 1 700");
    coins->Unlock();
    driver.Wait(0.5f);
    EXPECT_EQ(Shown(coins), " 1 750");
    EXPECT_EQ(coins->LastTargetAmount(), 1750);
}

TEST(Bot, PressesPlayOnTheHomeScreenAndFindsTheLevel) {
    Driver driver;
    OpenHome(driver);
    const Ref<Bot> bot = Node::Create("Bot")->Add<Bot>();
    bot->Init();
    driver.Wait(0.5f);
    EXPECT_EQ(bot->State(), AIState::InitGame);
    EXPECT_TRUE(bot->FoundController());
    // In the case of the Play button above, this holds only after the briefing's Play as well, so
    // the bot has come just as far.
    EXPECT_TRUE(bot->FoundController()->IsReadyToStart());
}

// The loading screen that led here had a camera of its own, and it has gone with the loading screen.
TEST(HomeScreen, TheBattleShakesTheScenesOwnCameraAndAMissingStageChangesNothing) {
    Driver driver;
    OpenHome(driver);
    driver.Wait(1);
    const Ref<GameController> game = Scenes::FindComponent<GameController>();
    // Looked up beside the game in the scene, so that no other camera can be mistaken for it.
    const Ref<Node> camera = game->GetNode().Parent()->FindChild("Camera");
    ASSERT_TRUE(camera && camera->Get<Camera>());
    const Vec3 rest = camera->Position();
    game->Events().MonsterExpulsedEvent.Raise();
    // Three frames are inside the shake, and 0.3 s later the camera must be back at exactly its
    // old place, with no drift left over.
    driver.Step(3);
    EXPECT_NE(camera->Position(), rest);
    driver.Wait(0.3f);
    EXPECT_EQ(camera->Position(), rest);

    const std::shared_ptr<LevelData> level = game->Level();
    ASSERT_TRUE(level);
    // A null stage is ignored, and the level that was set stays the very same object.
    game->SetLevel(nullptr);
    EXPECT_EQ(game->Level(), level);
}

// The close of a level leaves its record and loads the scene again; the map on the home screen replays it.
TEST(HomeScreen, TheMapReplaysTheLastStageWithTheBottomMenuDownAndThenHandsBack) {
    for (const bool hasWon : {true, false}) {
        Driver driver;
        OpenHome(driver);
        const Ref<Node> restingMenu = Scenes::Find("BottomMenu");
        const float restY = restingMenu->AnchoredPosition().y;
        // A win opens the stage with index 1, which the replay then has to move to; after a defeat
        // it stays at index 0.
        if (hasWon) App::Instance().GetPlayer().WorldManager().GetWorldProfile("w00")->LastUnlockedLevelIndex = 1;
        MiniMapState::SetPending(
            {.WorldId = "w00", .HasCompletedMainQuest = hasWon, .IsHeroDead = true, .NextLevelIndex = hasWon ? 1 : 0});
        Scenes::Load("Game");
        driver.Step(2);
        driver.Until("Play", 5);
        // Loading the scene built new nodes, so the menu is looked up again; only its resting
        // height is kept from before.
        const Ref<Node> bottomMenu = Scenes::Find("BottomMenu");
        EXPECT_LT(bottomMenu->AnchoredPosition().y, restY) << hasWon;
        // The record is cleared at the end of the replay, which makes it the signal that the map
        // has handed back.
        ASSERT_TRUE(driver.WaitUntil([] { return !MiniMapState::Pending(); }, 8)) << hasWon;
        driver.Wait(0.5f);
        EXPECT_EQ(bottomMenu->AnchoredPosition().y, restY) << hasWon;
        EXPECT_EQ(App::Instance().GetPlayer().WorldManager().GetLastSelectedLevelIndex("w00"), hasWon ? 1 : 0);
        EXPECT_TRUE(driver.CanTap("Play")) << hasWon;
    }
}

}  // namespace
}  // namespace pelrook
