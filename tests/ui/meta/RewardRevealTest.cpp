/*
 * Follows rewards from being credited to the player, through the cards that reveal them, to the
 * closing of the whole queue. The reveal takes batches through Show and plays them one after
 * another, calling each batch's own continuation and raising one closing event when the queue has
 * run out. The cases mostly work by time: a card comes face down, turns by itself or at a tap,
 * counts up its amounts and is closed by a tap. The fixture records every closing event as text,
 * so that the number of rewards and the reason can be checked together.
 */
#include <gmock/gmock.h>

#include "app/App.h"
#include "common/events/MenuEvents.h"
#include "drive/Driver.h"
#include "engine/platform/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/heroes/BoostManager.h"
#include "player/profile/PlayerProfile.h"
#include "player/rewards/PlayerRewardManager.h"
#include "player/rewards/Rewards.h"
#include "player/wallet/PlayerLootManager.h"
#include "player/wallet/TransactionReason.h"
#include "support/HostileDisk.h"
#include "ui/framework/Widgets.h"
#include "ui/meta/rewards/UIRewardsController.h"

namespace pelrook {
namespace {

using testing::ElementsAre;

// The reveal over the booted game, with rewards that have been credited as the screens credit them.
class RewardRevealTest : public testing::Test {
protected:
    RewardRevealTest() {
        EXPECT_TRUE(Game.WaitUntil([] { return Scenes::CurrentName() == "StoryIntro"; }, 6));
        Game.Wait(2);
        Reveal = UIRewardsController::Create({});
        App::Instance().GetMenuEvents().RewardMenuClosedEvent.Subscribe(
            &App::Instance(), [this](const Rewards& rewards, TransactionReason reason) {
                // An entry reads like "5 chestFree": the number of rewards in the event, then its
                // reason.
                Closings.push_back(fmt::format("{} {}", rewards.size(), ToString(reason)));
            });
    }

    // Rewards must be in the player's profile before they are shown, because the reveal presents
    // them and leaves the crediting to its caller. The same pointer comes back, so what was
    // credited is also what gets revealed.
    static std::shared_ptr<Reward> Credited(std::shared_ptr<Reward> reward) {
        App::Instance().GetPlayer().RewardManager().Redeem(reward, TransactionReason::shop);
        return reward;
    }
    // Pays into the wallet at every call, even where the result is not used.
    static std::shared_ptr<Reward> Loot(const char* lootId, int amount) {
        return Credited(std::make_shared<RewardLoot>(LootProfile::Create(lootId, amount)));
    }

    // Reads the text without asking whether it is visible, so checks of visibility go through the
    // driver instead.
    std::string TextOf(const char* path) const {
        return Scenes::FindByTag("MainAppCanvas")->FindDescendant(path)->Get<Text>()->GetText();
    }
    // The prompt belongs to the turned card, so it tells a revealed card from one that still lies
    // face down.
    bool IsRevealed() const { return Game.IsVisible(Target::Text("Tap to continue")); }

    // The first tap turns the card, the second closes it.
    void TurnAndClose() {
        // Waiting for the card's back makes this work at any point of the queue, also while an
        // earlier card is still leaving.
        Game.Until("HiddenCard", 2);
        Game.Tap("Tap");
        Game.Step(2);
        EXPECT_TRUE(IsRevealed());
        Game.Tap("Tap");
        Game.Wait(0.1f);
    }

    Driver Game;
    Ref<UIRewardsController> Reveal;
    std::vector<std::string> Closings;
};

TEST_F(RewardRevealTest, AChestCountsItsCardsDownAndTheBatchClosesOnce) {
    int continued = 0;
    Reveal->Show({Loot("lootCoin", 10), Loot("lootRuby", 5), Loot("lootKingToken", 3),
                  Credited(std::make_shared<RewardWeapon>("weaponSword", 1, 1)),
                  Credited(std::make_shared<RewardHero>("heroTheobald", 1, 1))},
                 {&App::Instance(), [&] { ++continued; }}, "chestSmall", TransactionReason::chestFree);
    std::vector<std::string> counts;
    for (int card = 0; card < 5; ++card) {
        Game.Until("HiddenCard", 2);
        // Read while the card is still face down, and it counts the cards behind this one: 4 for
        // the first of five, 0 for the last.
        counts.push_back(TextOf("Chest/Count/Label"));
        EXPECT_TRUE(Reveal->IsShowingRewards());
        TurnAndClose();
    }
    Game.Wait(0.5f);
    EXPECT_FALSE(Reveal->IsShowingRewards());
    EXPECT_THAT(counts, ElementsAre("4", "3", "2", "1", "0"));
    // The continuation belongs to the batch, not to its cards, so five cards call it once.
    EXPECT_EQ(continued, 1);
    EXPECT_THAT(Closings, ElementsAre("5 chestFree"));
    Game.ExpectAbsent("RewardsController");
    EXPECT_EQ(Game.WarningCount(), 0);
}

// A card shows what the stored save holds, so that a kill, a reload or a closed tab cannot take it back. In a browser,
// whose storage answers in a later frame, the card waits for the answer.
TEST_F(RewardRevealTest, ACardIsShownOnlyOnceWhatItShowsIsStored) {
    // Parses the saved text instead of asking the live player, who has the coins already. A
    // missing or unreadable save gives -1, which cannot be taken for an empty wallet.
    const auto storedCoins = [] {
        const auto stored = PlayerProfile::Parse(Preferences::GetString(App::ProfileVersion));
        return stored ? stored->Loots.Loots.ValueOr("lootCoin", {}).Amount : -1;
    };
    Reveal->Show({Loot("lootCoin", 10)}, {}, "", TransactionReason::shop);
    Game.Until("HiddenCard", 2);
    EXPECT_EQ(storedCoins(), 10);
    TurnAndClose();

    // From here on storage requests stay open until they are answered, as in a browser.
    const LateKeeper keeper;
    Reveal->Show({Loot("lootCoin", 5)}, {}, "", TransactionReason::shop);
    // A second would be ample for a card whose save is answered at once.
    Game.Wait(1);
    EXPECT_FALSE(Game.IsVisible("HiddenCard"));
    // Asked is read anew in each round, so a request that an answer sets off is answered too.
    for (size_t flush = 0; flush < keeper.Asked(); ++flush) keeper.Answer(flush, true);
    Game.Until("HiddenCard", 2);
    // The 10 coins of the first reveal and the 5 of this one.
    EXPECT_EQ(storedCoins(), 15);
}

TEST_F(RewardRevealTest, LikeLootMakesOneCardWhoseTotalCountsUpAfterTheReveal) {
    // A reward handed over twice is still one reward.
    const auto fifty = Loot("lootCoin", 50);
    // The same pointer stands in the batch twice, and it counts once: 50 + 20 makes 70, not 120.
    Reveal->Show({fifty, Loot("lootCoin", 20), fifty}, {}, "", TransactionReason::shop);
    // Brackets the moment at which the card turns without a tap, between 1 s and 1.1 s.
    Game.Wait(1);
    EXPECT_FALSE(IsRevealed());
    Game.Wait(0.1f);
    EXPECT_TRUE(IsRevealed());
    EXPECT_TRUE(Game.IsVisible(Target::Text("+70")));
    // The card's own "+70" is there at once, while the total below it starts from zero and needs
    // about a quarter of a second.
    EXPECT_EQ(TextOf("Details/Loot/Amount"), "0");
    Game.Wait(0.25f);
    EXPECT_EQ(TextOf("Details/Loot/Amount"), "  70");
    Game.Tap("Tap");
    Game.Wait(0.5f);
    EXPECT_THAT(Closings, ElementsAre("1 shop"));
}

TEST_F(RewardRevealTest, KingTokensShowNoTotal) {
    Reveal->Show({Loot("lootKingToken", 12)}, {}, "", TransactionReason::shop);
    Game.Wait(1.2f);
    EXPECT_TRUE(IsRevealed());
    Game.ExpectAbsent("Loot");
}

TEST_F(RewardRevealTest, AWeaponCardShowsItsRangeItsCountAndANewMarkOnlyForItsFirstCards) {
    // The player has the sword already and gets the hammer for the first time, so only the second
    // card may carry the mark.
    Reveal->Show({Credited(std::make_shared<RewardWeapon>("weaponSword", 2, 1)),
                  Credited(std::make_shared<RewardWeapon>("weaponHammer", 1, 1))},
                 {}, "", TransactionReason::shop);
    Game.Wait(1.2f);
    EXPECT_EQ(TextOf("Title"), "SWORD");
    EXPECT_TRUE(Game.IsVisible(Target::Text("Short Range")));
    Game.ExpectAbsent("New");
    Game.Wait(0.3f);
    // The count is under way here, and either value is right, depending on the frame.
    EXPECT_TRUE(Game.IsVisible(Target::Text("×1")) || Game.IsVisible(Target::Text("×2")));
    Game.Wait(0.3f);
    EXPECT_EQ(TextOf("Card/Amount"), "×2");
    Game.Tap("Tap");
    Game.Wait(1.3f);
    EXPECT_EQ(TextOf("Title"), "HAMMER");
    EXPECT_TRUE(Game.IsVisible(Target::Text("Medium Range")));
    EXPECT_TRUE(Game.IsVisible("New"));
}

// A card tapped away as soon as it turns, before its count has run, leaves no count on the card after it.
TEST_F(RewardRevealTest, TheCountOfACardTappedAwayAtOnceStaysOffTheNextCard) {
    Reveal->Show({Credited(std::make_shared<RewardWeapon>("weaponSword", 2, 1)), Loot("lootCoin", 400)}, {}, "",
                 TransactionReason::shop);
    // Waits for the prompt instead of a fixed time, so that the tap falls before the sword's count
    // has begun.
    Game.Until(Target::Text("Tap to continue"), 2);
    Game.Tap("Tap");
    Game.Wait(1.3f);
    EXPECT_TRUE(IsRevealed());
    EXPECT_TRUE(Game.IsVisible(Target::Text("+400")));
    // A count left running would write "×2" here, on a card for coins.
    EXPECT_EQ(TextOf("Card/Amount"), "");
}

// A boost shows its own picture, name and one of it, and leaves the wallet's details shut; the loot after it has them.
TEST_F(RewardRevealTest, ABoostShowsItsPictureNameAndOneOfIt) {
    const Ref<Image> picture = Scenes::FindByTag("MainAppCanvas")->FindDescendant("Card/Picture")->Get<Image>();
    Reveal->Show({Credited(std::make_shared<RewardBoost>("lootBoostDoubleShape", 2, 1)), Loot("lootRuby", 4)}, {}, "",
                 TransactionReason::quest);
    Game.Until("HiddenCard", 2);
    // The back of the card names only the kind of reward; the title comes with the turn.
    EXPECT_EQ(TextOf("HiddenCard/Label"), "Boost");
    Game.Wait(1.2f);
    EXPECT_TRUE(IsRevealed());
    EXPECT_EQ(TextOf("Title"), "DOUBLE SPIN");
    EXPECT_EQ(TextOf("Card/Item"), "×1");
    EXPECT_EQ(picture->GetSprite(), Resources::Load<Sprite>("UI/UI_lootBoostDoubleShape"));
    Game.ExpectAbsent("Loot");
    Game.Tap("Tap");
    Game.Wait(1.3f);
    EXPECT_TRUE(Game.IsVisible(Target::Text("+4")));
    // The 2 given to the reward is the place among the boosts at which it is found again.
    EXPECT_EQ(App::Instance().GetPlayer().GetBoostManager().GetBoosts()[2], "lootBoostDoubleShape");
    EXPECT_EQ(Game.WarningCount(), 0);
}

// A hero's card has a picture of its own behind it; the next card has the template's again.
TEST_F(RewardRevealTest, TheCardAfterAHeroHasItsOwnBackgroundAgain) {
    const Ref<Image> background = Scenes::FindByTag("MainAppCanvas")->FindDescendant("Card/Background")->Get<Image>();
    // Taken before any card is shown, since the hero's card replaces it.
    const Sprite* own = background->GetSprite();
    Reveal->Show({Credited(std::make_shared<RewardHero>("heroLora", 1, 1)), Loot("lootRuby", 4)}, {}, "",
                 TransactionReason::shop);
    Game.Wait(1.2f);
    // The hero's card changes both the picture and the gradient, so both have to be put back for
    // the next one.
    EXPECT_FALSE(background->GradientEnabled);
    EXPECT_NE(background->GetSprite(), own);
    Game.Tap("Tap");
    Game.Wait(1.3f);
    EXPECT_TRUE(Game.IsVisible(Target::Text("+4")));
    EXPECT_TRUE(background->GradientEnabled);
    EXPECT_EQ(background->GetSprite(), own);
}

// An empty batch, or one of nothing but missing rewards, neither strands the batches behind it nor closes the reveal
// for good; a batch without a chest does not show the chest of the one before.
TEST_F(RewardRevealTest, EmptyBatchesAndMissingRewardsArePassedOver) {
    std::vector<std::string> continued;
    // The name is moved into the continuation, so each batch adds its own to the list when it is
    // done.
    const auto note = [&](std::string what) {
        return Action(&App::Instance(), [&, what = std::move(what)] { continued.push_back(what); });
    };
    // All three are handed over before a frame passes, so the later two have to wait in the queue
    // behind the empty one.
    Reveal->Show({}, note("empty"), "", TransactionReason::shop);
    Reveal->Show({Loot("lootCoin", 5)}, note("coins"), "chestSmall", TransactionReason::chestFree);
    Reveal->Show({nullptr, Loot("lootRuby", 2)}, note("rubies"), "", TransactionReason::remoteReward);
    TurnAndClose();
    // The chest came up only with the second batch, so its once-only pause comes after its card.
    Game.Wait(0.5f);
    EXPECT_THAT(continued, ElementsAre("empty", "coins"));
    Game.Until("HiddenCard", 2);
    Game.ExpectAbsent("Chest");
    TurnAndClose();
    Game.Wait(0.5f);
    EXPECT_THAT(continued, ElementsAre("empty", "coins", "rubies"));
    // Three batches close as one, with the count and reason of the last; the missing reward beside
    // the rubies is not counted but gives the warning below.
    EXPECT_THAT(Closings, ElementsAre("1 remoteReward"));
    EXPECT_EQ(Game.WarningCount(), 1);

    // With nothing to show, the batch still calls its continuation and closes the reveal, with a
    // count of 0.
    Reveal->Show({nullptr}, note("missing"), "", TransactionReason::shop);
    Game.Wait(0.5f);
    EXPECT_THAT(Closings, ElementsAre("1 remoteReward", "0 shop"));
    // An ordinary batch afterwards shows that the reveal can still be used, and brings the third
    // closing.
    Reveal->Show({Loot("lootCoin", 1)}, {}, "", TransactionReason::shop);
    TurnAndClose();
    Game.Wait(0.5f);
    EXPECT_EQ(Closings.size(), 3u);
    EXPECT_EQ(continued.back(), "missing");
}

TEST_F(RewardRevealTest, ABarThatFillsUpFlashesAndShowsTheUpgradeBadgeWhenThePlayerCanPay) {
    int filled = 0;
    App::Instance().GetMenuEvents().CardXpSliderFilledEvent.Subscribe(&App::Instance(), [&] { ++filled; });
    const auto badge = [] {
        return Scenes::FindByTag("MainAppCanvas")->FindDescendant("Weapon/Badge")->Get<UIBadge>()->IsVisible();
    };
    // Only the payment matters here: these coins make the upgrade affordable, which the badge
    // needs besides a full bar.
    Loot("lootCoin", 1000);
    Reveal->Show({Credited(std::make_shared<RewardWeapon>("weaponSword", 1, 1))}, {}, "", TransactionReason::shop);
    Game.Wait(1.2f);
    // The bar first stands where it was before the reward, one card short, and fills 0.6 s later.
    EXPECT_EQ(TextOf("Weapon/XP/Progress"), "1/2");
    EXPECT_FALSE(badge());
    Game.Wait(0.6f);
    EXPECT_EQ(TextOf("Weapon/XP/Progress"), "2/2");
    EXPECT_EQ(filled, 1);
    EXPECT_TRUE(badge());
    Game.Tap("Tap");
    Game.Wait(0.5f);

    // Already full before, it does not flash again; without the coins there is no badge.
    App::Instance().GetPlayer().LootManager().Expense("lootCoin", 1000, TransactionReason::shop);
    Reveal->Show({Credited(std::make_shared<RewardWeapon>("weaponSword", 1, 1))}, {}, "", TransactionReason::shop);
    Game.Wait(2);
    EXPECT_EQ(TextOf("Weapon/XP/Progress"), "3/2");
    EXPECT_EQ(filled, 1);
    EXPECT_FALSE(badge());
}

TEST_F(RewardRevealTest, TheSceneFlashesWhiteAsACardComesOut) {
    // The effect has to be on the canvas before the reveal begins, or there would be nothing to
    // flash.
    const Ref<Image> flash =
        Instantiate(std::string_view("UI/FullScreenEffects"), Scenes::FindByTag("MainAppCanvas"))->Get<Image>();
    std::vector<bool> flashing;
    App::Instance().GetMenuEvents().WeaponUnlockRevealedEvent.Subscribe(
        &App::Instance(), [&](Node&, bool isNew) { flashing.push_back(flash->IsEnabled() && !isNew); });
    Reveal->Show({Loot("lootRuby", 3)}, {}, "", TransactionReason::shop);
    Game.Wait(1.2f);
    EXPECT_THAT(flashing, ElementsAre(true));
    // By 1.2 s the flash is over and its colour is back at full white, ready for the next card.
    EXPECT_FALSE(flash->IsEnabled());
    EXPECT_EQ(flash->GetColor(), Color::White);
}

}  // namespace
}  // namespace pelrook
