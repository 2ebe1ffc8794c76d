/*
 * Checks the world map: the figure's walks and the animations after a win, a death or a loss, the
 * pager that selects worlds, the wallet bars, and the token track with its chests. The first
 * fixture builds a single world page with the home screen switched off; a test sets the stored
 * progress and a pending record, shows the page, gives it the focus and compares game time with
 * the sum of the animation's parts. The derived fixture keeps the home screen, because there the
 * page and the focus decide when a chest is revealed. Order matters throughout: progress and
 * record must be set before the page is built, and the focus starts the sequence.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "app/App.h"
#include "battle/MiniMapState.h"
#include "characters/Hero.h"
#include "common/events/MenuEvents.h"
#include "drive/Driver.h"
#include "engine/core/Clock.h"
#include "engine/platform/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pager.h"
#include "player/Player.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/profile/PlayerProfile.h"
#include "player/rewards/Rewards.h"
#include "player/wallet/PlayerLootManager.h"
#include "player/wallet/TransactionReason.h"
#include "player/worlds/PlayerWorldManager.h"
#include "support/Tables.h"
#include "ui/framework/Popups.h"
#include "ui/framework/UIGameButton.h"
#include "ui/map/UIChestKingToken.h"
#include "ui/map/UIMiniMap.h"
#include "ui/map/UIWorldPageMiniMap.h"
#include "ui/map/UIWorldSelector.h"
#include "ui/meta/home/UIHomePanel.h"
#include "ui/meta/wallet/UIMenuHudPanel.h"

namespace pelrook {
namespace {

// A world page by itself on the game's canvas, as the home screen will show it.
class WorldMapTest : public testing::Test {
protected:
    Driver driver;

    void SetUp() override {
        // The first launch goes to the story; the second to the game.
        // The first launch counts the intro as seen once its loading screen has gone.
        driver.Wait(4);
        driver.Restart();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // the game scene.
        ASSERT_TRUE(driver.WaitUntil([] { return Scenes::CurrentName() == "Game"; }));
        driver.Wait(2.5f);
        // The pages here stand by themselves, without the home screen's own pager over them.
        Scenes::Find("Home")->SetActive(false);
    }

    PlayerWorldManager& Worlds() { return App::Instance().GetPlayer().WorldManager(); }
    WorldProfile& Profile(const std::string& worldId = "w00") { return *Worlds().GetWorldProfile(worldId); }
    // Goes through the hero id stored for the first world, so it must not be called once a test
    // has emptied that id.
    HeroData& WorldHero() { return *App::Instance().GetPlayer().HeroManager().GetHeroData(Profile().CurrentHeroId); }

    // Stage indices are counted from 0.
    void SetProgress(int frontier, int selected) {
        // Writes straight to the stored profile, so a map built earlier does not follow. Set it
        // before Show().
        Profile().LastUnlockedLevelIndex = frontier;
        Profile().LastSelectedLevelIndex = selected;
    }

    // Builds the page from the current profile and pending record, then runs one frame to let it
    // settle. Both subscriptions store what a test compares later: when the map handed back, and
    // how many tokens flew. A test that shows a second page destroys the first one beforehand.
    UIMiniMap& Show(const std::string& worldId = "w00") {
        page = UIWorldPageMiniMap::Create(*Worlds().GetWorldData(worldId), Scenes::FindByTag("MainAppCanvas"), nullptr);
        page->MiniMap()->OnMiniMapAnimationDoneEvent.Subscribe(page.Get(), [this] { doneAt = Clock::GameTime(); });
        page->MiniMap()->WinAnimationEvent.Subscribe(page.Get(), [this](int tokens) { flownTokens = tokens; });
        driver.Step();
        return *page->MiniMap();
    }

    static Vec2 FigureAt(const UIMiniMap& map) { return map.GetHero()->GetNode().AnchoredPosition(); }
    static bool IsShown(const UIMiniMap& map, int node) { return map.Nodes()[node]->GetNode().IsActiveSelf(); }

    Ref<UIWorldPageMiniMap> page;
    // Stays -1 until the map reports that its animation is done. Tests that show a second page set
    // it back first.
    double doneAt = -1;
    int flownTokens = 0;
};

TEST_F(WorldMapTest, ATapWalksTheFigureStageByStageAndStoresTheStageAtOnce) {
    SetProgress(7, 2);
    UIMiniMap& map = Show();
    ASSERT_TRUE(map.HasFigure());
    EXPECT_EQ(FigureAt(map), map.GetHeroPosition(2));
    EXPECT_TRUE(IsShown(map, 7));
    EXPECT_FALSE(IsShown(map, 8));

    driver.Tap("P8");  // Beyond the frontier, where only the grey stone shows.
    driver.Step(2);
    EXPECT_EQ(Profile().LastSelectedLevelIndex, 2);

    // Two frames after the tap the stage is already stored while the figure has barely started, so
    // leaving the map in mid walk loses nothing.
    driver.Tap("N7");
    driver.Step(2);
    EXPECT_EQ(Profile().LastSelectedLevelIndex, 7);
    EXPECT_TRUE(map.IsMoving());
    // Five stages, from 2 to 7, must take between 1.3 and 1.6 s, which is about 0.3 s a stage.
    driver.Wait(1.3f);
    EXPECT_NE(FigureAt(map), map.GetHeroPosition(7));
    driver.Wait(0.3f);
    EXPECT_EQ(FigureAt(map), map.GetHeroPosition(7));
    EXPECT_FALSE(map.IsMoving());
}

TEST_F(WorldMapTest, AFrontierWinFliesTheTokensCheersAndWalksOnBeforeHandingBack) {
    // The profile already holds the state after the win, while the record below holds the stages
    // from before it. The map has to start from the record and arrive at the profile.
    SetProgress(3, 3);
    Worlds().SetLastSelectedWorldId("w00");
    MiniMapState::SetPending({.WorldId = "w00",
                              .HasCompletedMainQuest = true,
                              .CanReceiveToken = true,
                              .BonusKingTokenReceived = 30,
                              .LastLevelPlayedIndex = 2,
                              .LastUnlockedLevelIndex = 2,
                              .NextLevelIndex = 3});
    UIMiniMap& map = Show();
    EXPECT_FALSE(IsShown(map, 3));  // Revealed by the walk.
    // The clock starts with the focus, not with the building of the page, because the focus sets
    // the sequence off.
    const double start = Clock::GameTime();
    map.OnFocusGained();
    // Just past the opening 0.7 s, when the tokens take off.
    driver.Wait(0.75f);
    EXPECT_EQ(flownTokens, 30);
    driver.Wait(2.1f);
    // 2.85 s have passed and the sequence needs 3, so the map must not have handed back yet; 0.3 s
    // later it must have.
    EXPECT_EQ(doneAt, -1);
    driver.Wait(0.3f);
    EXPECT_TRUE(IsShown(map, 3));
    EXPECT_NEAR(doneAt - start, 0.7 + 2 + 0.3, 0.1);
    // The record is used up, so the same win is not played again at the next focus.
    EXPECT_FALSE(MiniMapState::Pending());
    EXPECT_EQ(map.CurrentLevelIndex(), 3);
    EXPECT_EQ(Profile().LastSelectedLevelIndex, 3);
}

TEST_F(WorldMapTest, ADeathShrinksTheFigureHidesTheLostStageAndRevivesItOneStageBack) {
    // The world manager has already moved the frontier back from 5 to 4.
    SetProgress(4, 4);
    WorldHero().Profile.HP = 0;
    MiniMapState::SetPending({.WorldId = "w00",
                              .IsHeroDead = true,
                              .LastLevelPlayedIndex = 5,
                              .LastUnlockedLevelIndex = 5,
                              .NextLevelIndex = 4});
    UIMiniMap& map = Show();
    // The lost stage is still visible although the profile's frontier is already 4: the map begins
    // with the record's frontier of 5.
    EXPECT_TRUE(IsShown(map, 5));
    const double start = Clock::GameTime();
    map.OnFocusGained();
    // The parts up to the revival take 0.7 + 0.1 + 0.25 = 1.05 s, so by now the stage is hidden
    // and the hero has health again.
    driver.Wait(1.2f);
    EXPECT_FALSE(IsShown(map, 5));
    EXPECT_TRUE(IsShown(map, 4));
    EXPECT_EQ(WorldHero().Profile.HP, 5);
    driver.Wait(1.5f);
    // The sum is 2.55 s; the two waits cover 2.7 s.
    EXPECT_NEAR(doneAt - start, 0.7 + 0.1 + 0.25 + 0.5 + 1, 0.1);
    EXPECT_EQ(FigureAt(map), map.GetHeroPosition(4));
    EXPECT_EQ(Profile().LastSelectedLevelIndex, 4);
}

TEST_F(WorldMapTest, ALossOnAReplayedStageKeepsTheStagesUpToTheFrontier) {
    SetProgress(6, 2);
    // The hero lives and the stage played lies below the frontier, so only the figure moves, from
    // 2 to 1.
    MiniMapState::SetPending(
        {.WorldId = "w00", .LastLevelPlayedIndex = 2, .LastUnlockedLevelIndex = 6, .NextLevelIndex = 1});
    UIMiniMap& map = Show();
    map.OnFocusGained();
    driver.Wait(2);
    EXPECT_NE(doneAt, -1);
    // Stages 0 to 6 must all stay; hiding whatever lies beyond the figure would fail here.
    for (int node = 0; node <= 6; ++node) EXPECT_TRUE(IsShown(map, node)) << node;
    EXPECT_FALSE(IsShown(map, 7));
    EXPECT_EQ(map.CurrentLevelIndex(), 1);
    EXPECT_EQ(Profile().LastSelectedLevelIndex, 1);
}

TEST_F(WorldMapTest, AnotherWorldsRecordIsLeftForItAndAMapWithoutAFigureHandsBack) {
    // The record names another world, so this map must hand back at once and leave the record for
    // that world's page.
    MiniMapState::SetPending({.WorldId = "w01", .HasCompletedMainQuest = true});
    UIMiniMap& map = Show();
    map.OnFocusGained();
    driver.Step();
    EXPECT_NE(doneAt, -1);
    EXPECT_TRUE(MiniMapState::Pending());

    MiniMapState::SetPending({.WorldId = "w00", .HasCompletedMainQuest = true});
    // Without a hero there is no figure to animate. The map still has to use up its own record and
    // hand back, or whoever waits for it would wait forever.
    Profile().CurrentHeroId = "";
    page->GetNode().Destroy();
    doneAt = -1;
    UIMiniMap& bare = Show();
    EXPECT_FALSE(bare.HasFigure());
    bare.OnFocusGained();
    driver.Step();
    EXPECT_NE(doneAt, -1);
    EXPECT_FALSE(MiniMapState::Pending());
}

TEST_F(WorldMapTest, AnAbandonWalksBackAndALastStageWinStaysPut) {
    // The world manager has moved the frontier back from 5 to 4.
    SetProgress(4, 4);
    MiniMapState::SetPending(
        {.WorldId = "w00", .LastLevelPlayedIndex = 5, .LastUnlockedLevelIndex = 5, .NextLevelIndex = 4});
    UIMiniMap& map = Show();
    // The figure starts on the stage that was played, 5, and not on the 4 that the profile already
    // selects.
    EXPECT_EQ(map.CurrentLevelIndex(), 5);
    double start = Clock::GameTime();
    map.OnFocusGained();
    // After 1 s the opening 0.7 s and the next 0.2 s are over: the stage is gone and the walk back
    // is under way.
    driver.Wait(1);
    EXPECT_FALSE(IsShown(map, 5));
    EXPECT_TRUE(map.IsMoving());
    driver.Wait(1);
    EXPECT_NEAR(doneAt - start, 0.7 + 0.2 + 0.3 + 0.5, 0.1);
    EXPECT_EQ(FigureAt(map), map.GetHeroPosition(4));

    // Index 9 is the last stage, so the record's next stage is the one just played and there is no
    // walk.
    SetProgress(9, 9);
    Profile().Completed = true;
    MiniMapState::SetPending({.WorldId = "w00",
                              .HasCompletedMainQuest = true,
                              .LastLevelPlayedIndex = 9,
                              .LastUnlockedLevelIndex = 9,
                              .NextLevelIndex = 9});
    page->GetNode().Destroy();
    doneAt = -1;
    UIMiniMap& last = Show();
    start = Clock::GameTime();
    last.OnFocusGained();
    driver.Wait(2.5f);
    // The completed world makes the next one unlockable, which adds its 0.4 s.
    EXPECT_NEAR(doneAt - start, 0.7 + 1 + 0.4, 0.1);
    EXPECT_EQ(FigureAt(last), last.GetHeroPosition(9));
    EXPECT_EQ(Profile().LastSelectedLevelIndex, 9);
}

TEST_F(WorldMapTest, TheSelectorOpensOnTheFirstWorldForAStoredNameOfNoWorldAndFollowsThePager) {
    // A stored page name may match no world. The selector must then fall back to the first one
    // instead of failing.
    Preferences::SetString(UIWorldSelector::PageNameKey, "w99");
    const Ref<UIWorldSelector> selector =
        Instantiate<UIWorldSelector>("UI/Map/WorldSelector", Scenes::FindByTag("MainAppCanvas"));
    selector->Init(App::Instance().GetPlayer().Configs());
    std::vector<std::string> selected;
    // Subscribed after Init, so the list holds later page changes and not the page that the
    // selector opened on.
    selector->WorldSelectedEvent.Subscribe(selector.Get(), [&](const std::string& id) { selected.push_back(id); });
    driver.Wait(0.5f);
    EXPECT_EQ(selector->SelectedWorldId(), "w00");
    EXPECT_EQ(Worlds().LastSelectedWorldId(), "w00");
    EXPECT_EQ(selector->GetNode().Get<Pager>()->PageCount(), 5);

    // While only the first two worlds are in reach, no arrow hints at more.
    const auto arrowAlpha = [&](const char* name) {
        return selector->GetNode().FindDescendant(name)->Get<Image>()->GetColor().A;
    };
    // The arrows are judged by their alpha: 0 means not shown.
    EXPECT_EQ(arrowAlpha("PreviousWorldButton"), 0);
    EXPECT_EQ(arrowAlpha("NextWorldButton"), 0);

    // A locked world's page is selected, but the next run opens on the last unlocked page.
    selector->GoToPageIndex(1);
    driver.Wait(1);
    EXPECT_EQ(selector->SelectedWorldId(), "w01");
    EXPECT_EQ(Worlds().LastSelectedWorldId(), "w01");
    EXPECT_EQ(selected, std::vector<std::string>{"w01"});
    // The stored name is still the old one, because the page selected now belongs to a locked
    // world.
    EXPECT_EQ(Preferences::GetString(UIWorldSelector::PageNameKey), "w99");

    selector->GoToPageIndex(0);
    driver.Wait(1);
    EXPECT_EQ(Preferences::GetString(UIWorldSelector::PageNameKey), "w00");
    EXPECT_EQ(Worlds().LastSelectedWorldId(), "w00");
}

TEST_F(WorldMapTest, TheWorldThatCanBeUnlockedHoldsThePagerUntilItIsUnlocked) {
    // Completing the first world is what makes the second one unlockable.
    Profile().Completed = true;
    const Ref<UIWorldSelector> selector =
        Instantiate<UIWorldSelector>("UI/Map/WorldSelector", Scenes::FindByTag("MainAppCanvas"));
    selector->Init(App::Instance().GetPlayer().Configs());
    driver.Wait(0.5f);
    const Ref<Pager> pager = selector->GetNode().Get<Pager>();
    EXPECT_TRUE(pager->Horizontal);
    selector->GoToPageIndex(1);
    driver.Wait(1);
    EXPECT_EQ(selector->SelectedWorldId(), "w01");
    // On the page of the world waiting to be unlocked the pager stops scrolling, which holds the
    // player there until UnlockWorld().
    EXPECT_FALSE(pager->Horizontal);
    EXPECT_EQ(Preferences::GetString(UIWorldSelector::PageNameKey), "");

    selector->UnlockWorld(*Worlds().GetWorldData("w01"), Vec3(0));
    driver.Wait(1);
    EXPECT_TRUE(pager->Horizontal);
    // Now that the world is unlocked, its page may be stored as the one to open on next time.
    EXPECT_EQ(Preferences::GetString(UIWorldSelector::PageNameKey), "w01");
    EXPECT_EQ(Preferences::GetInt(UIWorldSelector::PageChangedCountKey), -1);
    const Ref<Node> unlocked = selector->GetNode().FindDescendant("w01");
    EXPECT_TRUE(unlocked->FindDescendant("MiniMap/Path")->IsActiveSelf());
    EXPECT_TRUE(unlocked->FindDescendant("Banner")->IsActiveSelf());

    // Now that a third world is in reach the arrows hint at it again, until the third page change.
    const Ref<Image> next = selector->GetNode().FindDescendant("NextWorldButton")->Get<Image>();
    EXPECT_EQ(next->GetColor().A, 1);
    // Goes from page 1 to 0, back to 1 and to 0 again. The arrow stays through two changes and is
    // gone after the third.
    for (const float alpha : {1.f, 1.f, 0.f}) {
        if (selector->CurrentPageIndex() == 1)
            selector->GoToPreviousPage();
        else
            selector->GoToNextPage();
        driver.Wait(0.6f);
        EXPECT_EQ(next->GetColor().A, alpha);
    }
}

// A death on stage 3 with the frontier on 6: the world manager selects stage 5, the figure comes back on stage 2.
TEST_F(WorldMapTest, TheStageThatTheFigureComesBackOnIsTheOnePlayStarts) {
    // Runs once with a dead hero and once with one who was healed before the map was shown. The
    // stage must come out the same, so it cannot depend on the health that the map finds.
    for (const bool isHealedAlready : {false, true}) {
        SetProgress(4, 4);
        WorldHero().Profile.HP = isHealedAlready ? 5 : 0;
        MiniMapState::SetPending({.WorldId = "w00",
                                  .IsHeroDead = true,
                                  .LastLevelPlayedIndex = 2,
                                  .LastUnlockedLevelIndex = 5,
                                  .NextLevelIndex = 1});
        // The first round has no page yet; the second must remove the one from the first round.
        if (page) page->GetNode().Destroy();
        UIMiniMap& map = Show();
        map.OnFocusGained();
        driver.Wait(3);
        EXPECT_FALSE(MiniMapState::Pending());
        EXPECT_EQ(FigureAt(map), map.GetHeroPosition(1)) << isHealedAlready;
        // The profile said 4 and the record says 1. Play starts the stored stage, so it has to
        // match where the figure stands.
        EXPECT_EQ(Profile().LastSelectedLevelIndex, 1) << isHealedAlready;
        EXPECT_GT(WorldHero().Profile.HP, 0);
    }
}

TEST_F(WorldMapTest, AFigureRebuiltMidWalkStandsOnTheStageThatWasStored) {
    SetProgress(7, 2);
    UIMiniMap& map = Show();
    driver.Tap("N6");
    // The walk from 2 to 6 covers four stages, so after 0.5 s the figure is still on its way.
    driver.Wait(0.5f);
    const Ref<Hero> walking = map.GetHero();
    // Choosing a hero replaces the figure. The old reference must turn empty, and the new figure
    // must stand on stage 6 without finishing the old walk.
    Worlds().Events.HeroSelectedEvent.Raise("w00", Profile().CurrentHeroId);
    driver.Wait(2);
    EXPECT_FALSE(walking);
    ASSERT_TRUE(map.HasFigure());
    EXPECT_FALSE(map.IsMoving());
    EXPECT_EQ(Profile().LastSelectedLevelIndex, 6);
    EXPECT_EQ(FigureAt(map), map.GetHeroPosition(6));
}

// On the home screen's own first page.
TEST_F(WorldMapTest, ClosedIdleRewardsFlyTheirCoinsToTheBarAndLetTheRubyBarShowItsBalanceAtOnce) {
    // The fixture switched the home screen off, but the bars and the flights are needed here.
    UIHomePanel::Instance()->GetNode().SetActive(true);
    driver.Wait(1);
    const Ref<UILootBarPlayer> coins = UILootBarPlayer::Get(UILootBarPlayer::CoinsTag);
    const Ref<UILootBarPlayer> rubies = UILootBarPlayer::Get(UILootBarPlayer::RubyTag);
    ASSERT_TRUE(coins && rubies);
    // Locked bars ignore changes of the wallet, so the balances added below stay unseen until the
    // reward menu closes.
    coins->Lock();
    rubies->Lock();
    PlayerLootManager& wallet = App::Instance().GetPlayer().LootManager();
    wallet.Add("lootCoin", 60, TransactionReason::idleRewards);
    wallet.Add("lootRuby", 5, TransactionReason::generic);
    driver.Wait(0.5f);
    EXPECT_EQ(coins->LastTargetAmount(), 0);

    const std::vector<std::shared_ptr<Reward>> gifts{std::make_shared<RewardLoot>(LootProfile{"lootCoin", 60})};
    // Stands in for the closing of the reward menu. The gifts hold coins and no rubies, so the
    // ruby bar is released at once with 100 + 5 = 105, while the coin bar waits for its flight.
    App::Instance().GetMenuEvents().RewardMenuClosedEvent.Raise(gifts, TransactionReason::idleRewards);
    driver.Wait(0.1f);
    EXPECT_EQ(rubies->LastTargetAmount(), 105);
    EXPECT_EQ(coins->LastTargetAmount(), 0);
    driver.Wait(3);
    EXPECT_EQ(coins->LastTargetAmount(), 60);
}

// The track of the King Tokens, from a new player's step 0 (costs 5, 10, 15, ...).
class KingTokenTrackTest : public WorldMapTest {
protected:
    // Does not call the base version, because that would switch the home screen off.
    void SetUp() override {
        // The home screen's own page, whose reveal the home screen holds.
        driver.Wait(4);
        driver.Restart();
        ASSERT_TRUE(driver.WaitUntil([] { return Scenes::CurrentName() == "Game"; }));
        driver.Wait(2.5f);
        // Counts each closed batch of rewards; the tests use it to tell one chest from two.
        App::Instance().GetMenuEvents().RewardMenuClosedEvent.Subscribe(
            &App::Instance(), [this](const std::vector<std::shared_ptr<Reward>>&, TransactionReason) { ++closings; });
    }

    // Takes the page that the home screen built instead of creating one, so doneAt and flownTokens
    // are not fed here. SetToCurrent() brings the bar to the stored tokens without an animation.
    void ShowHomePage() {
        page = Scenes::Find("Home")->FindDescendant("w00")->Get<UIWorldPageMiniMap>();
        ASSERT_TRUE(page);
        Chest().SetToCurrent();
    }

    UIChestKingToken& Chest() { return *page->GetNode().FindDescendant("KingTokenChest")->Get<UIChestKingToken>(); }
    std::string BarText() {
        return page->GetNode().FindDescendant("KingTokenChest/ProgressBar/Bar/Count")->Get<Text>()->GetText();
    }

    // Turns and closes the reveal's cards until the batch has closed.
    void CloseReveal() {
        const int before = closings;
        // Gives up after 60 rounds of 0.4 s, or 24 s. It taps just while a card or the prompt is
        // on screen, since a tap at another time could hit something else.
        for (int tap = 0; tap < 60 && closings == before; ++tap) {
            if (driver.IsVisible("HiddenCard") || driver.IsVisible(Target::Text("Tap to continue"))) driver.Tap("Tap");
            driver.Wait(0.4f);
        }
        // Exactly one more: none means that the reveal hung or never came, two that batches ran
        // together.
        EXPECT_EQ(closings, before + 1) << driver.DescribeScreen();
    }

    // Holds for 17 tokens: the first step takes 5 and the second 10, which leaves 2 on the third.
    // A status of None means that the step is no longer claimable.
    void ExpectBothStepsPaid() {
        EXPECT_EQ(Worlds().GetCurrentChestIndex(), 2);
        EXPECT_EQ(Worlds().GetKingTokenAmount(), 2);
        EXPECT_EQ(Worlds().GetKingTokenRewardStatus(0), WinRewardStatus::None);
        EXPECT_EQ(Worlds().GetKingTokenRewardStatus(1), WinRewardStatus::None);
    }

    int closings = 0;
};

TEST_F(KingTokenTrackTest, TokensThatCompleteTwoStepsFillFlashAndPayEachChestInTurn) {
    ShowHomePage();
    EXPECT_EQ(BarText(), "0/5");
    // The tokens are in the wallet at once; the call below tells the chest that their flight has
    // landed, and that starts the bar.
    Worlds().AddKingToken(17, TransactionReason::gameEnded);
    Chest().OnAllKingTokenCollected();
    EXPECT_TRUE(Chest().IsAnimatingRewards());
    driver.Wait(0.45f);
    EXPECT_EQ(BarText(), "5/5");
    // The bar's animation ends before the reveal is closed, so the count is still 0. The second
    // step must wait for that closing.
    ASSERT_TRUE(driver.WaitUntil([this] { return !Chest().IsAnimatingRewards(); }, 2));
    EXPECT_EQ(closings, 0);
    CloseReveal();
    driver.Wait(0.1f);
    EXPECT_EQ(BarText(), "0/10");  // Restarted from empty for the next step, which fills and pays too.
    ASSERT_TRUE(driver.WaitUntil([this] { return Chest().IsAnimatingRewards(); }, 2));
    ASSERT_TRUE(driver.WaitUntil([this] { return !Chest().IsAnimatingRewards(); }, 3));
    EXPECT_EQ(BarText(), "10/10");
    CloseReveal();
    driver.Wait(1.5f);
    EXPECT_EQ(BarText(), "2/15");
    EXPECT_FALSE(Chest().IsAnimatingRewards());  // A fill within a step.
    ExpectBothStepsPaid();
}

// Steps completed by a game closed before its reveal, or on a page that was away, are paid once the page is back.
TEST_F(KingTokenTrackTest, StepsLeftClaimableArePaidOldestFirstWhenThePageHasTheFocus) {
    // Added before the page is prepared, so no fill runs. The bar shows the final 2/15 although
    // both steps are still unpaid.
    Worlds().AddKingToken(17, TransactionReason::gameEnded);
    ShowHomePage();
    EXPECT_EQ(BarText(), "2/15");
    page->OnFocusGained();
    driver.Step();
    // The first step counts as paid as soon as its reveal starts, before any card has been turned.
    EXPECT_EQ(Worlds().GetKingTokenRewardStatus(0), WinRewardStatus::None);
    // Two separate batches, one for each step.
    CloseReveal();
    CloseReveal();
    driver.Wait(1.5f);
    EXPECT_EQ(BarText(), "2/15");
    ExpectBothStepsPaid();
    page->OnFocusGained();  // Nothing is left to pay.
    driver.Wait(1);
    EXPECT_EQ(closings, 2);
}

// A step's chest is kept from the moment that its reveal is shown: a kill then finds it paid with what was shown, and
// neither shows it again nor rolls it anew.
TEST_F(KingTokenTrackTest, AChestOnceShownIsKeptByAKill) {
    Worlds().AddKingToken(5, TransactionReason::gameEnded);
    // Stores the completed step before the reveal. Whatever the reveal changes has to be saved by
    // the game itself, as no further save is called here.
    App::Instance().GetPlayer().Save();
    ShowHomePage();
    page->OnFocusGained();
    driver.Until("HiddenCard", 2);
    // All but the time played.
    const auto played = [] {
        // Works on a parsed copy, so clearing the statistics leaves the player untouched. They are
        // left out because they change with time alone.
        PlayerProfile profile = *PlayerProfile::Parse(App::Instance().GetPlayer().ToJson());
        profile.Stats = {};
        return profile.ToJson();
    };
    const std::string shown = played();
    driver.Kill();
    ASSERT_TRUE(driver.WaitUntil([] { return Scenes::CurrentName() == "Game"; }));
    driver.Wait(2.5f);
    // Comparing the whole profile covers the step, the tokens and the chest's contents at once; a
    // chest rolled again would differ.
    EXPECT_EQ(played(), shown);
    EXPECT_EQ(Worlds().GetKingTokenRewardStatus(0), WinRewardStatus::None);
    // Gives the home screen time to offer the chest a second time, which it must not do.
    driver.Wait(2);
    EXPECT_FALSE(driver.IsVisible("HiddenCard"));
}

// The reveal belongs over the map. A step that the bar completes as the player leaves the home screen, for a briefing
// or a fight, waits until the home screen is back, whether the player left while the bar ran or as the chest waited.
TEST_F(KingTokenTrackTest, AStepCompletedAsThePlayerLeavesTheHomeScreenIsPaidWhenItIsBack) {
    ShowHomePage();
    for (const bool waitForTheBar : {false, true}) {
        SCOPED_TRACE(waitForTheBar ? "left as the chest waited" : "left as the bar ran");
        const int step = Worlds().GetCurrentChestIndex();
        // Adds exactly what the current step lacks: 5 in the first round and 10 in the second, as
        // the first step leaves nothing over.
        Worlds().AddKingToken(Worlds().GetKingTokenNeeded(step) - Worlds().GetKingTokenAmount(),
                              TransactionReason::gameEnded);
        Chest().OnAllKingTokenCollected();
        if (waitForTheBar) {
            // In the second round the bar has finished and the chest is about to open when the
            // popup takes the focus. In the first round the popup comes while the bar is still
            // running.
            ASSERT_TRUE(driver.WaitUntil([this] { return !Chest().IsAnimatingRewards(); }, 2));
        }
        const Ref<UIMessagePopup> above = UIMessagePopup::Create();
        above->Init("Hello", "A screen over the home screen");
        above->Show();
        // Long enough for the bar to end and a reveal to start, so the checks below show that it
        // was held back and not merely late.
        driver.Wait(2.5f);
        EXPECT_EQ(Worlds().GetKingTokenRewardStatus(step), WinRewardStatus::Claimable);
        EXPECT_FALSE(driver.IsVisible(Target::Text("Tap to continue")));

        // Closing the popup gives the focus back to the home screen, which must now pay the
        // waiting step without another call from the test.
        driver.Tap("Close");
        driver.Wait(0.6f);
        CloseReveal();
        EXPECT_EQ(Worlds().GetKingTokenRewardStatus(step), WinRewardStatus::None);
        driver.Wait(1.5f);
    }
    EXPECT_EQ(closings, 2);
}

// Closing the briefing for the fight gives the home screen the focus for a moment, which must not pay a step: its
// reveal would stand over the fight.
TEST_F(KingTokenTrackTest, AStepLeftClaimableWaitsThroughTheFight) {
    Worlds().AddKingToken(5, TransactionReason::gameEnded);
    ShowHomePage();
    // The first tap opens the briefing and the second starts the fight from it; both buttons are
    // found by the same name.
    driver.Tap("Play");
    driver.Wait(1);
    driver.Tap("Play");
    driver.Until("WeaponButton0", 10);
    driver.Wait(2);
    // Still claimable, so the step was neither paid during the change of screens nor lost.
    EXPECT_EQ(Worlds().GetKingTokenRewardStatus(0), WinRewardStatus::Claimable);
    EXPECT_FALSE(driver.IsVisible(Target::Text("Tap to continue")));
}

// A step whose reward row cannot become a reward is not lost: it stays claimable.
TEST(KingTokenTrackTables, AStepWhoseRewardCannotBeBuiltStaysClaimable) {
    // Uses no fixture, because the driver has to be created with changed tables.
    const std::filesystem::path tables = std::filesystem::temp_directory_path() / "pelrook-kt-tables";
    std::filesystem::create_directories(tables);
    // Each table is the bundled text with one more row: the chest cycle now begins with "odd", and
    // its reward row is one that cannot be built. Each stream is a temporary that closes at the
    // end of its statement, so the text is on disk before the driver starts.
    std::ofstream(tables / "App.tsv") << MakeBundle().Text(ConfigType::App) << "\nKTChestCycleId\todd,chestSmall1\n";
    std::ofstream(tables / "Reward.tsv") << MakeBundle().Text(ConfigType::Reward)
                                         << "\nrewardWinOdd\tchestPremium1\t\t1\t1\t0\t1\t0\n";
    Driver driver(DriverOptions{.Tables = tables.string()});
    driver.Wait(4);
    driver.Restart();
    ASSERT_TRUE(driver.WaitUntil([] { return Scenes::CurrentName() == "Game"; }));
    driver.Wait(2.5f);
    PlayerWorldManager& worlds = App::Instance().GetPlayer().WorldManager();
    worlds.AddKingToken(5, TransactionReason::gameEnded);
    // Taken just before the focus, so that a rise can be put down to the attempt to pay and not to
    // loading the tables.
    const int warnings = driver.WarningCount();
    const Ref<UIWorldPageMiniMap> page = Scenes::Find("Home")->FindDescendant("w00")->Get<UIWorldPageMiniMap>();
    page->OnFocusGained();
    driver.Wait(1);
    // The failed step must keep its status, give a warning and show no cards.
    EXPECT_EQ(worlds.GetKingTokenRewardStatus(0), WinRewardStatus::Claimable);
    EXPECT_GT(driver.WarningCount(), warnings);
    EXPECT_FALSE(driver.IsVisible("HiddenCard"));
    std::filesystem::remove_all(tables);
}

}  // namespace
}  // namespace pelrook
