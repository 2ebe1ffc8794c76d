/*
 * Drives the heroes page, its hero details and the heal popup by taps on the running game, then
 * checks both what the screen shows and what the player's managers hold. The fixture restarts the
 * game to reach the home screen, and its helpers open one menu after the other from there. Cases
 * that need a wounded, richer or more experienced hero write that straight into the player's data
 * before the menu opens. The waits after taps give menus and animations time to settle, so their
 * lengths are part of what is tested.
 */
#include <gmock/gmock.h>

#include "app/App.h"
#include "common/events/MenuEvents.h"
#include "drive/Driver.h"
#include "engine/scene/InterfaceRef.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/heroes/PlayerCardManager.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/shop/SpecialOfferManager.h"
#include "player/wallet/PlayerLootManager.h"
#include "player/worlds/PlayerWorldManager.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/UIMenuStack.h"
#include "ui/meta/heroes/IHeroesScreen.h"
#include "ui/meta/heroes/UIHeroDetailsPopup.h"
#include "ui/meta/heroes/UIHeroesPanel.h"
#include "ui/meta/home/MetaScreens.h"
#include "ui/meta/home/UIHomePanel.h"

namespace pelrook {
namespace {

// OpenDetails taps the name "Theobald", so this id and that text must stand for the same hero.
constexpr const char* HeroId = "heroTheobald";

// The heroes page over the home screen of a second start, with the first hero as each case wants it.
class HeroesScreenTest : public testing::Test {
protected:
    // A constructor cannot hold an ASSERT, so a home screen that never becomes tappable is
    // reported here and the test body still runs.
    HeroesScreenTest() {
        Game.Wait(4);
        Game.Restart();
        Game.Until("Play", 15);
        EXPECT_TRUE(Game.WaitUntil([&] { return Game.CanTap("Play"); }, 5));
    }

    static Player& CurrentPlayer() { return App::Instance().GetPlayer(); }
    // The reference leads into the player's own data, so a write to Profile.HP changes the hero
    // that the screens show.
    static HeroData& Hero() { return *CurrentPlayer().HeroManager().GetHeroData(HeroId); }

    void OpenPage() {
        Game.Tap("Heroes");
        Game.Wait(1.5f);
    }

    // Starts from the home screen, since it taps the Heroes tab first; a menu left open by an
    // earlier step would be in its way.
    void OpenDetails() {
        OpenPage();
        Game.Tap(Target::Text("Theobald"));
        Game.Wait(1);
    }

    // The popup must be open, because the result of the search is dereferenced unchecked.
    static Ref<Text> DetailsText(std::string_view path) {
        return Scenes::Find("HeroDetailsPopup")->FindDescendant(path)->Get<Text>();
    }

    // Reads the heal popup, not the details below it, so "Heal" has to be tapped first.
    static bool IsLive(std::string_view button) {
        return Scenes::Find("HeroHealDetailsPopup")->FindDescendant(button)->Get<UIGameButton>()->IsInteractable();
    }

    bool Shows(const char* text) const { return Game.IsVisible(Target::Text(text)); }

    Driver Game;
};

TEST_F(HeroesScreenTest, TheMaximumHitPointsAreRedOnlyAtExactlyOne) {
    struct Case {
        int HP;
        const char* Color;
    };
    // Zero and 40 share the ordinary colour, which tells a test for exactly one from a test for
    // one or less.
    for (const Case& test : {Case{1, "#E64038"}, Case{0, "#314A57"}, Case{40, "#314A57"}}) {
        SCOPED_TRACE(test.HP);
        Hero().Profile.HP = test.HP;
        OpenDetails();
        const Color expected = *Color::Parse(test.Color);
        const Color shown = DetailsText("Stats/HP/Max")->GetColor();
        // The tolerance is finer than one step of an eight-bit channel, 1/255 or about 0.0039, so
        // even a neighbouring shade fails.
        EXPECT_NEAR(shown.R, expected.R, 1e-3);
        EXPECT_NEAR(shown.G, expected.G, 1e-3);
        EXPECT_NEAR(shown.B, expected.B, 1e-3);
        // Two closes, for the details and then the page, bring back the home screen that the next
        // round's OpenDetails needs.
        Game.Tap("Close");
        Game.Wait(0.6f);
        Game.Tap("Close");
        Game.Wait(0.8f);
    }
}

TEST_F(HeroesScreenTest, AFullHeroHasNoRestAndNeitherHealButtonWorks) {
    OpenDetails();
    EXPECT_FALSE(Shows("Rest +5 in:"));
    Game.Tap("Heal");
    Game.Wait(1);
    EXPECT_TRUE(Shows("FULL HP -"));
    EXPECT_FALSE(IsLive("HealLoot"));
    EXPECT_FALSE(IsLive("HealAds"));
    // A tap on the dead button is not lost: it brings up the reason for the refusal.
    Game.Tap("HealAds");
    Game.Wait(0.1f);
    EXPECT_TRUE(Shows("Hero already fully healed"));
}

TEST_F(HeroesScreenTest, NoFreeHealIsLeftUntilTheQuestsReset) {
    // A wounded hero rules out the refusal for full hit points, so the ads button can only be dead
    // because the three free heals are used up.
    Hero().Profile.HP = 30;
    for (int heal = 0; heal < 3; ++heal) CurrentPlayer().HeroManager().OnFreeHeal();
    OpenDetails();
    EXPECT_TRUE(Shows("Rest +5 in:"));
    Game.Tap("Heal");
    Game.Wait(1);
    EXPECT_TRUE(IsLive("HealLoot"));
    EXPECT_FALSE(IsLive("HealAds"));
    Game.Tap("HealAds");
    Game.Wait(0.1f);
    EXPECT_TRUE(Shows("Ads limit reached until quests reset"));
}

// Opening the page counts as having seen both badges, whether or not anything is tapped.
TEST_F(HeroesScreenTest, OpeningThePageAcknowledgesWhatTheBadgesAnnounce) {
    // The wound makes the heal badge due; the experience together with the coins does the same for
    // the upgrade badge.
    Hero().Profile.HP = 30;
    CurrentPlayer().HeroManager().AddXP(HeroId, 5);
    CurrentPlayer().LootManager().Add("lootCoin", 5000, TransactionReason::generic);
    EXPECT_FALSE(CurrentPlayer().HeroManager().IsHealBadgeAck(HeroId));
    // The upgrade badge is acknowledged for a given level, so the current level goes into the
    // question.
    EXPECT_FALSE(CurrentPlayer().CardManager().IsUpgradeBadgeAck(HeroId, Hero().Level()));
    OpenPage();
    EXPECT_TRUE(CurrentPlayer().HeroManager().IsHealBadgeAck(HeroId));
    EXPECT_TRUE(CurrentPlayer().CardManager().IsUpgradeBadgeAck(HeroId, Hero().Level()));
}

// The tiles cue a heal only while nothing covers the page.
TEST_F(HeroesScreenTest, ARestHealsTheTileAndCuesItOnlyOnTheUncoveredPage) {
    std::vector<int> cues;
    App::Instance().GetMenuEvents().HeroHealedEvent.Subscribe(&App::Instance(),
                                                              [&](Node&, int amount, bool) { cues.push_back(amount); });
    Hero().Profile.HP = 30;
    OpenDetails();
    // The heal goes through the manager while the details cover the page: 30 + 5 gives the 35 read
    // below.
    CurrentPlayer().HeroManager().Heal(HeroId, 5);
    Game.Wait(0.1f);
    EXPECT_EQ(DetailsText("Stats/HPBar/Value")->GetText(), "35");
    // The details cue it once for themselves.
    EXPECT_THAT(cues, testing::ElementsAre(5));
    Game.Tap("Close");
    Game.Wait(0.8f);
    // Forgetting the first cue lets the second heal, from 35 to 40, be counted by itself.
    cues.clear();
    CurrentPlayer().HeroManager().Heal(HeroId, 5);
    Game.Wait(0.1f);
    EXPECT_THAT(cues, testing::ElementsAre(5));
    EXPECT_TRUE(Shows("40"));
}

TEST_F(HeroesScreenTest, ALockedHeroOpensNothing) {
    OpenPage();
    // The count is compared with the one before the tap, so the case does not depend on how many
    // menus the page itself needs.
    const int menus = UIMenuStack::Instance().Count();
    Game.Tap(Target::Text("Lora"));
    Game.Wait(1);
    EXPECT_EQ(UIMenuStack::Instance().Count(), menus);
    EXPECT_TRUE(Shows("Open chests World 1"));
}

// Closing in the middle of a level-up ends its animation and takes its effects away.
TEST_F(HeroesScreenTest, ClosingDuringALevelUpLeavesNoEffectBehind) {
    CurrentPlayer().HeroManager().AddXP(HeroId, 5);
    CurrentPlayer().LootManager().Add("lootCoin", 5000, TransactionReason::generic);
    OpenDetails();
    Game.Tap("Upgrade");
    // Short enough to land inside the level-up animation, though the text already gives the new
    // level.
    Game.Wait(0.2f);
    EXPECT_TRUE(Shows("Level 2"));
    const Ref<Node> portrait = Scenes::Find("HeroDetailsPopup")->FindDescendant("Portrait/Hero");
    EXPECT_GT(portrait->ChildCount(), 0);
    Game.Tap("Close");
    // Two frames are too few for the effects to run out by themselves, so it must be the closing
    // that removes them.
    Game.Step(2);
    EXPECT_EQ(portrait->ChildCount(), 0);
    EXPECT_EQ(Game.WarningCount(), 0);
}

// From the map, the details give the hero to the map's world and go back to it, hiding what was above it.
TEST_F(HeroesScreenTest, SelectGivesTheHeroToTheMapsWorldAndReturnsHome) {
    const Ref<UIMenu> page = MetaScreens::Find(MetaScreens::Heroes);
    // The page is asked directly, with a world id, instead of being opened by its tab; that id is
    // what turns the button into "SELECT".
    InterfaceRef<IHeroesScreen>::FindIn(page->GetNode())->ShowHeroDetails(HeroId, "w01");
    Game.Wait(1);
    EXPECT_TRUE(Shows("SELECT"));
    Game.Tap("Equip");
    Game.Wait(0.5f);
    EXPECT_EQ(CurrentPlayer().WorldManager().GetHeroWorld(HeroId), "w01");
    // The home panel on top proves that the page went away together with the details.
    EXPECT_EQ(UIMenuStack::Instance().Peek(), UIHomePanel::Instance());
    EXPECT_FALSE(Shows("SELECT"));

    // The page that the home screen opens has no world, and its details send the hero on.
    OpenDetails();
    EXPECT_TRUE(Shows("SEND TO..."));
}

// The arrow beside the hit points stays lit after a level-up only while a further level can be bought at once.
TEST_F(HeroesScreenTest, TheUpgradeArrowIsLitOnlyWhileAnotherLevelIsAffordable) {
    // Enough experience for two levels, since the case ends at level 3 without adding more.
    CurrentPlayer().HeroManager().AddXP(HeroId, 20);
    CurrentPlayer().LootManager().Add("lootCoin", 5000, TransactionReason::generic);
    OpenDetails();
    const Ref<Image> arrow = Scenes::Find("HeroDetailsPopup")->FindDescendant("Arrow")->Get<Image>();
    EXPECT_EQ(arrow->GetColor().A, 1);
    Game.Tap("Upgrade");
    Game.Wait(1.2f);
    EXPECT_EQ(arrow->GetColor().A, 1);
    // Far more than the 5000 coins given is spent, so that the exact price added next pays for
    // level 3 and leaves nothing for a fourth.
    CurrentPlayer().LootManager().Expense("lootCoin", 1'000'000, TransactionReason::generic);
    Game.Wait(0.1f);
    CurrentPlayer().LootManager().Add("lootCoin", Hero().GetLevelUpPriceAmount(), TransactionReason::generic);
    Game.Tap("Upgrade");
    Game.Wait(1.2f);
    EXPECT_TRUE(Shows("Level 3"));
    EXPECT_EQ(arrow->GetColor().A, 0);
}

// Two confirmations, from a double tap on the offer, buy it once.
TEST_F(HeroesScreenTest, TheWeeklyOfferIsBoughtOnceWhateverIsConfirmed) {
    CurrentPlayer().LootManager().Add("lootRuby", 1000, TransactionReason::generic);
    OpenPage();
    const SpecialOffer* offer = CurrentPlayer().SpecialOffers().GetCurrentHeroSpecialOffer();
    ASSERT_TRUE(offer);
    // A copy, so that the price can still be read after the purchase, whatever has become of the
    // offer by then.
    const ShopProductConfig product = offer->Product;
    const Ref<UIHeroesPanel> page = MetaScreens::Find(MetaScreens::Heroes)->GetNode().Get<UIHeroesPanel>();
    // Both calls come before a frame passes, so the first confirmation has no chance to cover the
    // page.
    page->OnProductClicked(product);
    page->OnProductClicked(product);
    Game.Wait(1);
    Game.Tap("Confirm");
    Game.Wait(1.5f);
    // The reveal stands over the second confirmation until its cards are closed.
    for (int tap = 0; tap < 8 && Game.CanTap("Tap"); ++tap) {
        Game.Tap("Tap");
        Game.Wait(1.5f);
    }
    Game.Tap("Confirm");
    Game.Wait(0.5f);
    // A new player's 100 rubies and the 1000 added make 1100. At a price of 300, one purchase
    // would leave 800 and a second 500.
    EXPECT_EQ(CurrentPlayer().LootManager().GetLoot("lootRuby").Amount(), 1100 - product.PriceLootAmount);
    EXPECT_TRUE(CurrentPlayer().HeroManager().GetHeroData("heroLora")->Unlocked());
}

}  // namespace
}  // namespace pelrook
