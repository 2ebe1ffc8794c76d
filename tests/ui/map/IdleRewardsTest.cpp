/*
 * Plays the game through a driver and checks the timed donation on the first world's map: how it
 * grows, what multiplies it and how it is paid. The fixture starts each game from a JSON profile
 * and waits for the map before a test body runs. Most tests then skip time, tap the chest and read
 * the popup's labels by node path, while balances and the multiplier come from the player's
 * managers. Double presses are raised straight on the buttons' events, and a kill followed by a
 * new launch shows what was saved.
 */
#include <gmock/gmock.h>

#include "app/App.h"
#include "common/utils/StringUtils.h"
#include "drive/Driver.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "player/Player.h"
#include "player/timed/PlayerIdleRewardsManager.h"
#include "player/wallet/PlayerLootManager.h"
#include "player/worlds/PlayerWorldManager.h"
#include "services/ads/GameAdsController.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/UIMenuStack.h"
#include "ui/map/idle/UIIdleRewardsPopup.h"
#include "ui/map/idle/UIMiniMapIdleRewards.h"
#include "ui/meta/shop/UIShopPanel.h"
#include "ui/meta/wallet/UIMenuHudPanel.h"

namespace pelrook {
namespace {

// The first world's page of a player who has played twice, with the King's donation on its map.
class IdleRewardsTest : public testing::Test {
protected:
    // The profile is a parameter so that a derived fixture can start the same game with other
    // stats.
    explicit IdleRewardsTest(const char* profile = R"({"Story":{"i":true},"Stats":{"gwc":2}})")
        : Game(Options(profile)) {
        Game.Until("Play", 15);
        Game.Wait(3);
    }

    // Static because it runs in the initialiser list, before the driver that it configures exists.
    static DriverOptions Options(const char* profile) {
        DriverOptions options;
        options.Profile = profile;
        return options;
    }

    // These look the player up on each call, so a test can use them again after it has killed and
    // relaunched the game.
    static Player& CurrentPlayer() { return App::Instance().GetPlayer(); }
    static PlayerIdleRewardsManager& Manager() { return CurrentPlayer().IdleRewardsManager(); }
    static int Loot(const char* lootId) { return CurrentPlayer().LootManager().GetLoot(lootId).Amount(); }

    // Every lookup is dereferenced at once, so the page "w00" must already be on the canvas.
    static Ref<UIMiniMapIdleRewards> Widget() {
        return Scenes::FindByTag("MainAppCanvas")
            ->FindDescendant("w00")
            ->FindDescendant("IdleRewards")
            ->Get<UIMiniMapIdleRewards>();
    }

    // Minutes are added to the time already skipped in the same test. The first wait lets the map
    // notice the new time before the tap, the second lets the popup open. The result is empty if
    // no popup came up.
    Ref<UIIdleRewardsPopup> Open(int minutes) {
        Game.SkipTime(TimeSpan::FromMinutes(minutes));
        Game.Wait(0.5f);
        Game.Tap("IdleChest");
        Game.Wait(1);
        return Widget()->Popup();
    }

    static std::string TextOf(const Ref<UIIdleRewardsPopup>& popup, std::string_view path) {
        return popup->GetNode().FindDescendant(path)->Get<Text>()->GetText();
    }
    // A label can be hidden by disabling its Text while its node stays active, so both are
    // checked. For a node without a Text the active state decides alone.
    static bool IsShown(const Ref<UIIdleRewardsPopup>& popup, std::string_view path) {
        const Ref<Node> node = popup->GetNode().FindDescendant(path);
        const Ref<Text> text = node->Get<Text>();
        return node->IsActive() && (!text || text->IsEnabled());
    }

    Driver Game;
};

TEST_F(IdleRewardsTest, TheDonationGrowsWithTheMinutesUntilItsCap) {
    struct Case {
        int Minutes;
        const char* Coins;
        const char* Tokens;
        const char* Price;
        const char* Caption;
        bool ShowsRates;
    };
    // Both rows run in one game and the donation is not claimed between them, so the minutes add
    // up. The first gives 100 × 2 = 200 coins and 100 / 10 = 10 tokens, the second 720 × 2 = 1 440
    // coins and 72 tokens.
    const Case cases[] = {{100, "200", "10", "6<sprite=3>", "Max donation reached in:", true},
                          {620, "1 440", "72", "30<sprite=3>", "Max donation reached!", false}};
    for (const Case& test : cases) {
        const Ref<UIIdleRewardsPopup> popup = Open(test.Minutes);
        ASSERT_TRUE(popup) << test.Minutes;
        EXPECT_EQ(TextOf(popup, "Ribbon/Title"), "KING'S DONATION - World 1");
        EXPECT_EQ(TextOf(popup, "Coins/Amount"), test.Coins);
        EXPECT_EQ(TextOf(popup, "Tokens/Amount"), test.Tokens);
        EXPECT_EQ(TextOf(popup, "BoostRubies/Price"), test.Price);
        EXPECT_EQ(TextOf(popup, "Countdown/Caption"), test.Caption);
        // At the cap nothing grows any more, so the timer and both rates disappear together.
        EXPECT_EQ(IsShown(popup, "Countdown/Timer"), test.ShowsRates);
        EXPECT_EQ(IsShown(popup, "Coins/Rate"), test.ShowsRates);
        EXPECT_EQ(IsShown(popup, "Tokens/Rate"), test.ShowsRates);
        if (test.ShowsRates) {
            EXPECT_EQ(TextOf(popup, "Coins/Rate"), "+2 /m");
            EXPECT_EQ(TextOf(popup, "Tokens/Rate"), "+1 /10m");
        }
        // Closing is not claiming: the amounts stay, and the next row builds on them.
        Game.Tap("Close");
        Game.Wait(1);
        EXPECT_FALSE(Widget()->Popup());
    }
}

TEST_F(IdleRewardsTest, RubiesQuadrupleTheDonationOnceAndFreezeIt) {
    // The King Tokens may complete steps of their own track, which pay coins too.
    int donated = 0;
    CurrentPlayer().LootManager().Events.LootUpdatedEvent.Subscribe(
        nullptr, [&](const LootProfile& loot, int delta, TransactionReason reason) {
            // Counts just the coins paid as idle rewards, so that coins from a completed token
            // step cannot blur the exact sum checked below.
            if (loot.LootId == "lootCoin" && reason == TransactionReason::idleRewards) donated += delta;
        });
    const Ref<UIIdleRewardsPopup> popup = Open(100);
    // Two presses with no frame between them must charge once: 100 rubies less the price of 6
    // leaves 94.
    popup->BoostPremiumButton()->ClickEvent.Raise();
    popup->BoostPremiumButton()->ClickEvent.Raise();
    EXPECT_EQ(Loot("lootRuby"), 94);
    EXPECT_EQ(TextOf(popup, "Multiplier"), "×4 Boost applied!");
    // The popup shows the plain amount beside the boosted one: 200 × 4 = 800 coins and 10 × 4 = 40
    // tokens.
    EXPECT_EQ(TextOf(popup, "Coins/Applied/Old"), "200");
    EXPECT_EQ(TextOf(popup, "Coins/Applied/New"), "800");
    EXPECT_EQ(TextOf(popup, "Tokens/Applied/New"), "40");
    // With a boost applied the popup can no longer be closed or boosted again; claiming is what
    // remains.
    for (const char* hidden : {"Close", "BoostVideo", "BoostRubies", "Coins/Amount", "Countdown/Timer"})
        EXPECT_FALSE(IsShown(popup, hidden)) << hidden;
    EXPECT_TRUE(IsShown(popup, "Claim"));

    // A video paid afterwards does not lower the boost.
    GameAdsController::Instance().PlayRewardedVideo(GameAdsPlacement::IdleRewardsBoost);
    Game.Wait(7);
    EXPECT_EQ(Manager().GetRewardsMultiplier(), 4);

    // Hours later the frozen amounts are the same, also in a popup opened again.
    Game.SkipTime(TimeSpan::FromHours(5));
    Game.Wait(0.5f);
    // The manager keeps the plain amount apart from the multiplier. Had the donation gone on
    // growing, 400 minutes would give 800 here instead of 200.
    EXPECT_EQ(Manager().GetRewardCoinsAmount(), 200);
    EXPECT_EQ(TextOf(popup, "Coins/Applied/New"), "800");

    // The second press must find nothing left to pay, or the sum would be 1600. The claim also
    // puts the multiplier back to 1.
    popup->ClaimButton()->ClickEvent.Raise();
    popup->ClaimButton()->ClickEvent.Raise();
    Game.Wait(0.5f);
    EXPECT_EQ(donated, 800);
    EXPECT_EQ(Manager().GetRewardsMultiplier(), 1);
    EXPECT_FALSE(Manager().AreRewardsAvailable());

    // What was paid and spent is saved at once.
    Game.Kill();
    Game.Until("Play", 15);
    EXPECT_EQ(Loot("lootRuby"), 94);
    // At least 800, not exactly, because a token step may have paid coins as well.
    EXPECT_GE(Loot("lootCoin"), 800);
    EXPECT_FALSE(Manager().AreRewardsAvailable());
}

TEST_F(IdleRewardsTest, OnlyTheBoostVideoDoublesTheDonation) {
    const Ref<UIIdleRewardsPopup> popup = Open(100);
    // A video watched for another placement must leave the donation and its video button as they
    // were.
    GameAdsController::Instance().PlayRewardedVideo(GameAdsPlacement::FreeHeroHeal);
    Game.Wait(7);
    EXPECT_EQ(Manager().GetRewardsMultiplier(), 1);
    EXPECT_TRUE(IsShown(popup, "BoostVideo"));

    popup->BoostWatchAdButton()->ClickEvent.Raise();
    popup->BoostWatchAdButton()->ClickEvent.Raise();
    Game.Wait(7);
    EXPECT_EQ(Manager().GetRewardsMultiplier(), 2);
    EXPECT_EQ(TextOf(popup, "Multiplier"), "×2 Boost applied!");
    EXPECT_EQ(TextOf(popup, "Coins/Applied/New"), "400");
    // One view for the hero heal and one for the boost: the second press started no further video.
    EXPECT_EQ(CurrentPlayer().ChestAdsViewedCount(), 2);
}

TEST_F(IdleRewardsTest, TooFewRubiesOfferTheShopAndSpendNothing) {
    // Spends the 100 rubies that the player starts with, so any price is too high.
    CurrentPlayer().LootManager().TryExpense("lootRuby", 100, TransactionReason::generic);
    const Ref<UIIdleRewardsPopup> popup = Open(300);
    popup->BoostPremiumButton()->ClickEvent.Raise();
    Game.Wait(1);
    EXPECT_TRUE(Game.IsVisible(Target::Text("NOT ENOUGH RUBIES")));
    EXPECT_EQ(Manager().GetRewardsMultiplier(), 1);
    // The message's button must close the message and leave the shop on top of the menu stack.
    Game.Tap(Target::Text("SHOP"));
    Game.Wait(1.5f);
    EXPECT_FALSE(Game.IsVisible(Target::Text("NOT ENOUGH RUBIES")));
    EXPECT_EQ(UIMenuStack::Instance().Peek(), Scenes::FindComponent<UIShopPanel>());
    EXPECT_EQ(Loot("lootRuby"), 0);
}

// The donation's tokens complete the first step of the King Token track. Its chest waits for their flight instead of
// queueing behind the donation's cards, where it took the donation's close, so its coins never flew and the bars stayed
// locked on the old balances.
TEST_F(IdleRewardsTest, TheWalletBarsCountTheDonationEvenWhenItsTokensPayAChest) {
    // 66 minutes at one token per ten give 6 tokens, enough for the first step, which costs 5.
    Open(66);
    Game.Tap("Claim");
    // The donation's cards, the flights, and then the chest's cards.
    for (int glance = 0; glance < 20; ++glance) {
        Game.Wait(1.5f);
        if (Game.CanTap("Tap")) Game.Tap("Tap");
    }
    ASSERT_TRUE(Game.CanTap("Play")) << Game.DescribeScreen();
    // Proves that a chest was really paid on the way; without it the comparison of the bars would
    // not cover this case.
    EXPECT_GT(CurrentPlayer().WorldManager().GetCurrentChestIndex(), 0);
    const auto shown = [](const char* tag) {
        return UILootBarPlayer::Get(tag)->GetNode().FindDescendant("Amount")->Get<Text>()->GetText();
    };
    // The label is compared with the wallet's balance in the same digit grouping, so a bar left on
    // an old balance fails.
    EXPECT_EQ(shown(UILootBarPlayer::CoinsTag), StringUtils::GroupDigitsPadded(Loot("lootCoin")));
    EXPECT_EQ(shown(UILootBarPlayer::RubyTag), StringUtils::GroupDigitsPadded(Loot("lootRuby")));
}

TEST_F(IdleRewardsTest, TheChestAsleepExplainsItselfAndOpensNothing) {
    // No time has been skipped, so there is nothing to collect yet.
    EXPECT_FALSE(Manager().AreRewardsAvailable());
    Game.Tap("IdleChest");
    Game.Wait(0.3f);
    EXPECT_TRUE(Game.IsVisible(Target::Text("No donations to collect yet!")));
    EXPECT_FALSE(Widget()->Popup());
}

class IdleRewardsNewPlayerTest : public IdleRewardsTest {
protected:
    IdleRewardsNewPlayerTest() : IdleRewardsTest(R"({"Story":{"i":true},"Stats":{"gwc":1}})") {}
};

TEST_F(IdleRewardsNewPlayerTest, APlayerWithFewerThanTwoGamesSeesNoChest) {
    // The same 100 minutes fill the chest in the other fixture, so here its absence comes from the
    // number of games and not from an empty donation.
    Game.SkipTime(TimeSpan::FromMinutes(100));
    Game.Wait(0.5f);
    EXPECT_FALSE(Game.IsVisible("IdleChest"));
    EXPECT_FALSE(Game.IsVisible(Target::Text("COLLECT")));
}

}  // namespace
}  // namespace pelrook
