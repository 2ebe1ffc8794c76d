/*
 * Checks the shop page and the widgets that sell things: chest details, price boxes, coin packs,
 * hero offers and chest slots. The fixture starts a game from a small saved profile and opens the
 * shop from the home screen. Some tests then tap through the running game, while others build a
 * popup or box directly, fill it and read its nodes by path. Both kinds use the same player's
 * wallet and chests, so the amounts that the wallet starts with matter to the expected results.
 */
#include <gmock/gmock.h>

#include "app/App.h"
#include "common/time/TimeManager.h"
#include "data/GameConfigs.h"
#include "data/ShopProductCatalog.h"
#include "drive/Driver.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Markup.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/timed/PlayerChestManager.h"
#include "player/wallet/PlayerLootManager.h"
#include "ui/framework/Popups.h"
#include "ui/framework/UIMenuStack.h"
#include "ui/meta/home/MetaScreens.h"
#include "ui/meta/home/UIHomePanel.h"
#include "ui/meta/shop/UIChestShopDetailsPopup.h"
#include "ui/meta/shop/UIChestSlots.h"
#include "ui/meta/shop/UIShopBoxHeroSpecialOffer.h"
#include "ui/meta/shop/UIShopPanel.h"

namespace pelrook {
namespace {

// The shop of a player who has played twice, opened from the home screen's tab.
class ShopScreenTest : public testing::Test {
protected:
    // Options is static because it is called to build Game, before the fixture is complete. Shop
    // is looked up last, once the tap has had time to open the page, and is null if no such page
    // is found.
    ShopScreenTest() : Game(Options()) {
        Game.Until("Play", 15);
        EXPECT_TRUE(Game.WaitUntil([&] { return Game.CanTap("Shop"); }, 8));
        Game.Tap("Shop");
        Game.Wait(1);
        Shop = Scenes::FindComponent<UIShopPanel>();
    }

    static DriverOptions Options() {
        DriverOptions options;
        options.Profile = R"({"Story":{"i":true},"Stats":{"gwc":2}})";
        return options;
    }

    static Player& CurrentPlayer() { return App::Instance().GetPlayer(); }
    static int Rubies() { return CurrentPlayer().LootManager().GetLoot("lootRuby").Amount(); }

    // The path must lead to a node with a Text, since neither lookup is checked for null.
    static std::string TextOf(const Ref<Node>& root, std::string_view path) {
        return root->FindDescendant(path)->Get<Text>()->GetText();
    }

    Driver Game;
    Ref<UIShopPanel> Shop;
};

TEST_F(ShopScreenTest, AWalletBarUnderAPopupDoesNotStackTheShopAgain) {
    ASSERT_TRUE(Shop);
    UIMenuStack& stack = UIMenuStack::Instance();
    const Ref<UIMessagePopup> popup = UIMessagePopup::Create();
    popup->Init("Hello", "A popup over the shop");
    popup->Show();
    Game.Wait(0.5f);
    // Counted with the popup already on top, so the shop request must leave the depth exactly as
    // it is.
    const int count = stack.Count();

    MetaScreens::ShowShop(ShopSection::Rubies);  // as a wallet bar does
    Game.Wait(0.5f);
    EXPECT_EQ(stack.Count(), count);

    Game.Tap("Close");
    Game.Wait(0.5f);
    // The first close uncovers the shop and the second the home page. Had the shop been stacked
    // twice, the second close would uncover a shop again.
    EXPECT_EQ(stack.Peek(), Shop);
    Game.Tap("Close");
    Game.Wait(0.6f);
    EXPECT_EQ(stack.Peek(), UIHomePanel::Instance());
}

TEST_F(ShopScreenTest, ADoubleTapOnAPremiumChestBuysOneChest) {
    ChestData* chest = CurrentPlayer().ChestManager().GetChestData("chestPremium1");
    const Ref<UIChestShopDetailsPopup> popup = UIChestShopDetailsPopup::Create();
    int asked = 0;
    // The handler only counts the requests and buys nothing, so the test sees how many clicks get
    // through. It captures a local by reference, so the popup must not raise the event after this
    // test returns.
    popup->Init(*chest, false).PurchaseButtonClickedEvent.Subscribe(&*popup, [&](ChestData&) { ++asked; });
    popup->Show();
    Game.Wait(0.5f);
    // No game time passes between these two calls, so the second must be dropped. After 0.3
    // seconds the popup takes clicks again, and the third call brings the count to 2.
    popup->OnOpenButtonClicked();
    popup->OnOpenButtonClicked();
    EXPECT_EQ(asked, 1);
    Game.Wait(0.3f);
    popup->OnOpenButtonClicked();
    EXPECT_EQ(asked, 2);
}

TEST_F(ShopScreenTest, TheOpenButtonNeedsTheWalletToCoverThePriceUnlessTheChestIsFree) {
    ChestData* big = CurrentPlayer().ChestManager().GetChestData("chestPremium2");
    struct Case {
        bool IsFree;
        const char* Price;
        bool IsInteractable;
    };
    // The wallet starts with 100 rubies, too few for the price of 200, so the button is off. The
    // same chest given free needs no rubies and its button is on.
    for (const Case& test : {Case{false, "200<sprite=3>", false}, Case{true, "FREE", true}}) {
        const Ref<UIChestShopDetailsPopup> popup = UIChestShopDetailsPopup::Create();
        popup->Init(*big, test.IsFree);
        EXPECT_EQ(TextOf(popup->GetNode(), "Open/Label"), test.Price);
        // The popup is never shown here, so the button's own flag is read.
        EXPECT_EQ(popup->GetNode().FindDescendant("Open")->Get<Button>()->IsInteractableSelf(), test.IsInteractable);
        EXPECT_EQ(TextOf(popup->GetNode(), "Ribbon/Title"), "BIG CHEST - World 1");
        popup->GetNode().Destroy();
    }
}

// A chest whose rewards cannot give coins or cards hides that line, rather than printing the extreme integers.
TEST_F(ShopScreenTest, TheDetailsHideTheKindsThatAChestCannotGive) {
    ChestData* chest = CurrentPlayer().ChestManager().GetChestData("chestSmall1");
    auto& rewardIds = const_cast<ChestConfig&>(chest->Config).RewardIds;
    struct Case {
        const char* RewardId;
        bool HasCoins;
        bool HasCards;
    };
    for (const Case& test : {Case{"rewardChestSmall11", true, false}, Case{"rewardChestSmall12", false, true}}) {
        // With a single reward in the list, the chest can give coins or cards but not both, so the
        // other line has nothing to show.
        rewardIds = std::vector<std::string>{test.RewardId};
        const Ref<UIChestShopDetailsPopup> popup = UIChestShopDetailsPopup::Create();
        popup->Init(*chest, true);
        const Ref<Node> root = popup->GetNode();
        EXPECT_EQ(root->FindDescendant("Coins")->IsActiveSelf(), test.HasCoins) << test.RewardId;
        EXPECT_EQ(root->FindDescendant("Cards")->IsActiveSelf(), test.HasCards) << test.RewardId;
        // The text about a new weapon goes with the cards: it is enabled when the chest can give
        // cards and disabled when it gives only coins.
        EXPECT_EQ(root->FindDescendant("NewWeapon")->Get<Text>()->IsEnabled(), test.HasCards) << test.RewardId;
        if (test.HasCards) {
            // The markup is stripped so that only the words are compared. One card is written in
            // the singular, unlike the counts of 4 and 6 in the next test.
            EXPECT_EQ(StripMarkup(TextOf(root, "Cards/Amount")), "1 card: 1-2 XP");
        } else {
            EXPECT_EQ(TextOf(root, "Coins/Amount"), "50-100");
        }
        popup->GetNode().Destroy();
    }
}

// The count is of every card that comes out of the chest, a new hero's among them.
TEST_F(ShopScreenTest, TheDetailsCountEveryCardThatTheChestGives) {
    // The first pair fixes the element type, which lets the second be written with bare braces.
    for (const auto& [chestId, text] :
         {std::pair{"chestPremium1", "4 cards: 8-10 XP"}, {"chestPremium2", "6 cards: 12-16 XP"}}) {
        ChestData* chest = CurrentPlayer().ChestManager().GetChestData(chestId);
        const Ref<UIChestShopDetailsPopup> popup = UIChestShopDetailsPopup::Create();
        popup->Init(*chest, true);
        EXPECT_EQ(StripMarkup(TextOf(popup->GetNode(), "Cards/Amount")), text) << chestId;
        popup->GetNode().Destroy();
    }
}

TEST_F(ShopScreenTest, AStorePriceLosesTheCharactersItsFontCannotDrawAndAWalletPriceKeepsThem) {
    const Ref<UIShopPanelBox> box = Instantiate<UIShopPanelBox>(UIShopPanelBox::Template, Shop->GetNode());
    // Looks the label up at each call, so it reads the text after the latest update.
    const auto price = [&] { return box->GetNode().FindDescendant("Price/Label")->Get<Text>()->GetText(); };
    box->UpdateProduct("\u4e2d$2.00", "", "", Color::White, Color::White, "", "", true);
    EXPECT_EQ(price(), "$2.00");
    box->UpdateProduct("\u4e2d150", "", "", Color::White, Color::White, "", "", false);
    EXPECT_EQ(price(), "\u4e2d150");
}

TEST_F(ShopScreenTest, ACoinPackNeedsItsRubiesFirst) {
    // The wallet starts with 100 rubies, so 49 more make 149, one short of the pack's 150.
    CurrentPlayer().LootManager().Add("lootRuby", 49, TransactionReason::generic);
    // The coins bar opens the shop at its coin packs.
    Game.Tap("Close");
    Game.Wait(0.6f);
    Game.TapAt({230, 90});
    Game.Wait(1);
    Game.Tap(Target::Text("150"));
    Game.Wait(0.5f);
    EXPECT_TRUE(Game.IsVisible(Target::Text("You don't have enough rubies")));
    // Without enough rubies the player is told so and the purchase is not even offered for
    // confirmation.
    Game.ExpectAbsent(Target::Text("PURCHASE"));

    // Now the wallet holds exactly 150, which must be enough: the purchase leaves 0 rubies and
    // gives 5000 coins.
    CurrentPlayer().LootManager().Add("lootRuby", 1, TransactionReason::generic);
    Game.Tap(Target::Text("150"));
    Game.Until(Target::Text("PURCHASE"), 1);
    Game.Tap("Confirm");
    Game.Step(1);
    EXPECT_EQ(Rubies(), 0);
    EXPECT_EQ(CurrentPlayer().LootManager().GetLoot("lootCoin").Amount(), 5000);
}

TEST_F(ShopScreenTest, TheHeroOfferShowsWhatItGivesAndPromisesTheHeroOnlyToThoseWhoLackIt) {
    struct Case {
        const char* ProductId;
        const char* Name;
        bool IsNewHero;
    };
    // This player lacks Lora and has Theobald already, so the promise of an instant unlock appears
    // for Lora only.
    for (const Case& test : {Case{"productSpecialOfferHeroLora", "LORA", true},
                             Case{"productSpecialOfferHeroTheobald", "THEOBALD", false}}) {
        const auto products = ShopProductCatalog::GetProductConfigs(ShopProductType::SpecialOfferHeroes);
        // The elements are pointers, and the projection compares the id of the product that each
        // points to.
        const auto product = std::ranges::find(products, std::string(test.ProductId), &ShopProductConfig::Id);
        // Asserted, because the iterator is dereferenced next and the end must not be.
        ASSERT_NE(product, products.end());
        // The offer starts at the player's present time, so its whole span is still to run and the
        // timer below reads seven days.
        const SpecialOffer offer{CurrentPlayer().Time().NowUtc(), **product};
        const Ref<UIShopBoxHeroSpecialOffer> box =
            UIShopBoxHeroSpecialOffer::Create(offer, App::Instance().Configs().Heroes);
        const Ref<Node> root = box->GetNode();
        EXPECT_EQ(box->Id(), test.ProductId);
        EXPECT_EQ(TextOf(root, "Name"), test.Name);
        EXPECT_EQ(TextOf(root, "XP/Amount"), "20 XP");
        EXPECT_EQ(TextOf(root, "Coins/Amount"), "400");
        EXPECT_EQ(TextOf(root, "Buy/Label"), "250<sprite=3>");
        EXPECT_EQ(root->FindDescendant("InstantUnlock")->Get<Text>()->IsEnabled(), test.IsNewHero);
        EXPECT_TRUE(root->FindDescendant("Hero")->Get<Image>()->GetSprite());
        // The timer is read only after the box has had two steps in the running game.
        Game.Step(2);
        EXPECT_EQ(TextOf(root, "Timer"), "7d 00:00") << test.ProductId;
        root->Destroy();
    }
}

TEST_F(ShopScreenTest, AChestSlotShowsItsWorldAndEmptiesWhenItsChestLeavesTheInventory) {
    const Ref<UIChestSlots> slots = Instantiate<UIChestSlots>("UI/ChestSlots", Shop->GetNode());
    ASSERT_EQ(slots->ChestSlots.size(), 3u);
    const Ref<UIChestSlot> slot = slots->ChestSlots[1];
    // World ids count from zero while the label counts from one, so "w01" reads "WORLD 2".
    slot->Init(VictoryChestProfile{"chestPremium2", "w01"});
    EXPECT_EQ(TextOf(slot->GetNode(), "World"), "WORLD 2");
    EXPECT_EQ(TextOf(slot->GetNode(), "Price"), "200<sprite=3>");
    EXPECT_FALSE(slot->GetNode().FindDescendant("Empty")->IsActiveSelf());

    ChestEvents& events = CurrentPlayer().ChestManager().Events;
    // The number raised picks the slot. This one is at index 1, so it ignores 3 and keeps its full
    // alpha; 1 then empties it and fades it to half.
    events.ChestInventoryRemovedEvent.Raise(3);
    EXPECT_EQ(slot->GetNode().Get<CanvasGroup>()->Alpha(), 1);
    events.ChestInventoryRemovedEvent.Raise(1);
    EXPECT_TRUE(slot->GetNode().FindDescendant("Empty")->IsActiveSelf());
    EXPECT_EQ(slot->GetNode().Get<CanvasGroup>()->Alpha(), 0.5f);
}

}  // namespace
}  // namespace pelrook
