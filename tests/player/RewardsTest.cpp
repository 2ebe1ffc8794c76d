/*
 * Tests how a reward row turns into something the player owns and something the reward screen can
 * show. The usual path is Open(): the factory builds a reward from a row id and a context, the
 * reward manager redeems it, and Merge() flattens the outcome into a plain list. The first tests
 * build rewards by hand to look at merging and chances alone; later ones go through the rows of
 * the sheet and check wallet, weapons, heroes and warnings. Redeeming changes the player, so the
 * order of openings within a test matters: what was granted earlier decides what a later row
 * gives.
 */
#include "player/rewards/PlayerRewardManager.h"
#include "player/rewards/RewardFactory.h"
#include "support/Journal.h"
#include "support/PlayerTest.h"

namespace pelrook {
namespace {

using std::make_shared;
using testing::AnyOf;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class RewardsTest : public PlayerTest {
protected:
    // Rows with outcomes that can be foreseen: the least and greatest amounts are equal, so sword
    // gives exactly 3 cards, and emptyTable has no children to draw from. They are set in the
    // constructor so that they are in place before a test body first asks for the player.
    RewardsTest() {
        OwnSheets[ConfigType::Reward] =
            FullSheet(ConfigType::Reward,
                      {"Id|RewardType|RewardTypeId|AmountMin|AmountMax|Percentage", "sword|weapon|weaponSword|3|3|0.1",
                       "newWeapon|weaponNew||3|3|1", "newHero|heroNew||2|2|0.25", "emptyTable|table||0|0|1"});
    }

    // Builds and redeems the row, and gives what the reward screen would show.
    Rewards Open(const std::string& rewardId, const RewardContext& context = {}) {
        // Redeeming has to come before merging, because a table has no content to show until it
        // has been redeemed. When Create() gives null, the manager warns and Merge() drops the
        // null, so the caller gets an empty list rather than a crash.
        const auto reward = GetPlayer().GetRewardFactory().Create(rewardId, context);
        GetPlayer().RewardManager().Redeem(reward, TransactionReason::generic);
        return RewardFactory::Merge({reward});
    }

    // Rewards other than weapons are passed over, and nothing separates two entries. A comparison
    // with "weaponBow x3" therefore also proves that there is a single weapon entry.
    static std::string Cards(const Rewards& rewards) {
        std::string text;
        for (const auto& reward : rewards) {
            if (const auto* card = reward->As<RewardWeapon>())
                text += fmt::format("{} x{}", card->WeaponId, card->CardCount);
        }
        return text;
    }
};

// The coins add up across the nesting: 1450 in the table within two lists and 50 beside them make
// 1500, and the bow's 2 and 1 cards make 3. The key comes last although its list stands first, so
// the contents of lists follow the rewards that were given directly.
TEST_F(RewardsTest, MergingFlattensAndAddsLikeToLike) {
    const auto loot = [](const char* id, int amount) { return make_shared<RewardLoot>(LootProfile{id, amount}); };
    // The table has no rows to draw from; its result is set by hand, which takes chance out of the
    // test.
    const auto table = make_shared<RewardTable>(WeightedList<const RewardConfig*>(), 1, RewardContext());
    table->SetRedeemedReward(loot("lootCoin", 1450));
    const auto inner = make_shared<RewardList>(Rewards{table, make_shared<RewardWeapon>("weaponBow", 2, 1)});
    const Rewards merged =
        RewardFactory::Merge({make_shared<RewardList>(Rewards{inner, loot("lootKey", 1)}), loot("lootCoin", 50),
                              make_shared<RewardBoost>("boost", 0, 1), make_shared<RewardBoost>("boost", 0, 1),
                              make_shared<RewardWeapon>("weaponBow", 1, 1)});
    std::vector<std::string> texts;
    for (const auto& reward : merged) texts.push_back(reward->ToString());
    EXPECT_THAT(texts, ElementsAre("+1 500<sprite=2>", "boost", "boost", "weapon", "+1<sprite=5>"));
    EXPECT_EQ(Cards(merged), "weaponBow x3");
}

// Amounts add up whatever the chances of the two rewards: life 3 and 4 give 7, and coins 1 and 2
// give 3. Hero cards are kept apart by hero, so Lora's 1 and 3 make 4 while Nash keeps 2. The
// empty list adds no entry.
TEST_F(RewardsTest, LikeAbsorbsLikeOfTheSameTargetButBoostsStayApart) {
    const Rewards merged = RewardFactory::Merge(
        {make_shared<RewardFreeHeroHeal>("heroLora"), make_shared<RewardLifeWeapon>(3, 1),
         make_shared<RewardLoot>(LootProfile{"lootCoin", 1}, 0.1f, true), make_shared<RewardFreeHeroHeal>("heroNash"),
         make_shared<RewardLifeWeapon>(4, 0.5f), make_shared<RewardLoot>(LootProfile{"lootCoin", 2}),
         make_shared<RewardHero>("heroLora", 1, 1), make_shared<RewardHero>("heroNash", 2, 1),
         make_shared<RewardHero>("heroLora", 3, 1), make_shared<RewardFreeHeroRevive>(),
         make_shared<RewardFreeHeroRevive>(), make_shared<RewardList>()});
    std::vector<std::string> texts;
    for (const auto& reward : merged) {
        if (const auto* hero = reward->As<RewardHero>()) {
            texts.push_back(fmt::format("{} x{}", hero->HeroId, hero->CardCount));
        } else if (const auto* life = reward->As<RewardLifeWeapon>()) {
            texts.push_back(fmt::format("life {}", life->HealingAmount));
        } else {
            texts.push_back(reward->ToString());
        }
    }
    EXPECT_THAT(texts,
                ElementsAre("freeHeroHeal", "life 7", "+3<sprite=2>", "heroLora x4", "heroNash x2", "freeHeroRevive"));
    // Heals are not kept apart by hero: the one for heroNash went into the one before it, which
    // keeps its own hero.
    EXPECT_EQ(merged[0]->As<RewardFreeHeroHeal>()->HeroId, "heroLora");
    EXPECT_THAT(RewardFactory::Merge({}), IsEmpty());

    // What was never redeemed, or is missing, shows as nothing.
    const auto unredeemed = make_shared<RewardTable>(WeightedList<const RewardConfig*>(), 1, RewardContext());
    // Both nulls, the direct one and the one inside a list, are dropped silently. The single
    // warning comes from the table.
    EXPECT_THAT(RewardFactory::Merge({nullptr, unredeemed, make_shared<RewardList>(Rewards{nullptr})}), IsEmpty());
    EXPECT_THAT(TakeWarnings(),
                ElementsAre("RewardTable.GetRedeemedReward() returns null. This should not be called."));
}

// A chance of 0 passes just as 1 does, so 0 stands for a reward without odds and not for one that
// cannot come. For 400 draws at one half the standard deviation is 10, which puts the tolerance of
// 40 at four deviations.
TEST_F(RewardsTest, OnlyChancesStrictlyBetweenNoneAndAllAreDrawn) {
    int passed = 0;
    for (int i = 0; i < 400; ++i) {
        ASSERT_TRUE(RewardLife(5, 0).CheckOdds());
        ASSERT_TRUE(RewardLife(5, 1).CheckOdds());
        passed += RewardLife(5, 0.5f).CheckOdds();
    }
    EXPECT_NEAR(passed, 200, 40);
}

// The coins and the bow have a chance of 0.1 and are still granted, since redeeming a list does
// not draw odds for its entries. The life reward is refused with a warning, and the entries after
// it are still reached. The unknown weapon leaves no warning.
TEST_F(RewardsTest, AListIsGrantedInOrderWhateverItsChancesAndWithoutTheFightsKinds) {
    Weapons().AddXP("weaponHammer", 1);
    const int coins = Balance("lootCoin");
    Journal journal;
    Wallet().Events.LootUpdatedEvent.Subscribe(&GetPlayer(),
                                               [&](const LootProfile& loot, int delta, TransactionReason) {
                                                   journal.Note(fmt::format("{}+{}", loot.LootId, delta));
                                               });
    GetPlayer().RewardManager().Redeem(
        make_shared<RewardList>(Rewards{make_shared<RewardLoot>(LootProfile{"lootCoin", 100}, 0.1f),
                                        make_shared<RewardLoot>(LootProfile{"lootKingToken", 25}),
                                        make_shared<RewardLife>(12, 1), make_shared<RewardWeapon>("weaponBow", 2, 0.1f),
                                        make_shared<RewardWeapon>("weaponNowhere", 2, 1)}),
        TransactionReason::quest);
    EXPECT_EQ(journal.Take(), "lootCoin+100 lootKingToken+25");
    EXPECT_EQ(Balance("lootCoin"), coins + 100);
    // The event reported the whole 25 tokens, but 10 are left with the chest index at 2: tokens
    // are spent on chests as they arrive and the rest carries over.
    EXPECT_EQ(Worlds().GetKingTokenAmount(), 10);
    EXPECT_EQ(Worlds().GetCurrentChestIndex(), 2);
    EXPECT_TRUE(Weapons().IsUnlocked("weaponBow"));
    EXPECT_THAT(TakeWarnings(), ElementsAre("Reward type not handled: life"));
}

TEST_F(RewardsTest, ListsAndTablesOfMissingRowsSayWhichRowsAreMissing) {
    RewardConfigs& rows = Tables().Rewards;
    // A child's id is the parent's id followed by the given ending, so these look for hollowListA,
    // hollowListB and hollowTableA, which have no rows.
    rows.AddParent("hollowList", RewardType::list, {"A", "B"});
    rows.AddParent("hollowTable", RewardType::table, {"A"});
    EXPECT_THAT(Open("hollowList"), IsEmpty());
    EXPECT_THAT(TakeWarnings(), ElementsAre("Error while building list rewards. Can't find reward config: hollowListA",
                                            "Error while building list rewards. Can't find reward config: hollowListB",
                                            "hollowList is a list without content..."));
    EXPECT_THAT(Open("hollowTable"), IsEmpty());
    EXPECT_THAT(TakeWarnings(), Contains("Error while building table rewards. Can't find reward config: hollowTableA"));
    EXPECT_EQ(GetPlayer().GetRewardFactory().Create("nowhere"), nullptr);
    EXPECT_THAT(TakeWarnings(), ElementsAre("Returning null rewards for ID nowhere"));
}

// The sword row names weaponSword, yet the first opening gives the bow, with the 3 cards of the
// row. Once hammer and bow are owned, the same row gives the sword. The hammer comes with one card
// because the context asks for that.
TEST_F(RewardsTest, TheFirstChestsGiveTheHammerAndThenTheBow) {
    const RewardContext track{.LastUnlockedWorldId = "w00", .NewCardOneXP = true};
    EXPECT_EQ(Cards(Open("rewardWinChestSmall1", track)), "weaponHammer x1");
    EXPECT_THAT(Balance("lootCoin"), AnyOf(50, 75, 100));
    EXPECT_EQ(Cards(Open("sword")), "weaponBow x3");
    EXPECT_THAT(Heroes().EquippedWeaponIds(), ElementsAre("weaponSword", "weaponHammer", "weaponBow"));
    EXPECT_EQ(Cards(Open("sword")), "weaponSword x3");
    // The 3 cards of the last opening are in these 4 points. Had the opening that gave the bow
    // counted for the sword too, there would be at least 6.
    EXPECT_EQ(Weapons().GetWeapon("weaponSword")->XP(), 4);
}

TEST_F(RewardsTest, NewWeaponsComeFromTheContextsWorldUntilThereAreNoMore) {
    // Owning both from the start gets the fixed first gifts out of the way, which would otherwise
    // take the place of the drawn weapon.
    for (const char* id : {"weaponHammer", "weaponBow"}) Weapons().AddXP(id, 1);
    const RewardContext track{.LastUnlockedWorldId = "w00", .NewCardOneXP = true};
    // A forced weapon wins over the draw and keeps the row's 3 cards. With the track's context a
    // new weapon comes as one card, while the repeats below, which find nothing new, give 3 again.
    // The mace is owned by then but is not of the expected set.
    EXPECT_EQ(Cards(Open("newWeapon", {.ForceWeaponId = "weaponMace"})), "weaponMace x3");
    EXPECT_EQ(Cards(Open("newWeapon", track)), "weaponChestNuts x1");
    for (int i = 0; i < 30; ++i) {
        EXPECT_THAT(Cards(Open("newWeapon", track)),
                    AnyOf("weaponSword x3", "weaponHammer x3", "weaponBow x3", "weaponChestNuts x3"));
    }
}

TEST_F(RewardsTest, ANewHeroComesByTheRowsChance) {
    int found = 0;
    for (int i = 0; i < 400; ++i) {
        // The reward is created but not redeemed, so the player stays the same for all 400 draws
        // and heroNash remains new. A chance of 0.25 makes 100 expected finds with a standard
        // deviation of about 8.7.
        const auto reward = GetPlayer().GetRewardFactory().Create("newHero", {.LastUnlockedWorldId = "w01"});
        const std::string heroId = RewardFactory::Merge({reward}).at(0)->As<RewardHero>()->HeroId;
        ASSERT_THAT(heroId, AnyOf("heroNash", "heroTheobald"));
        found += heroId == "heroNash";
    }
    EXPECT_NEAR(found, 100, 30);
}

// The factory gives null for a table without rows, and the manager reports it.
TEST_F(RewardsTest, AnEmptyTableGivesNothing) {
    EXPECT_THAT(Open("emptyTable"), IsEmpty());
    EXPECT_THAT(TakeWarnings(), Contains("Redeem reward failed. The reward is NULL"));
}

// A flag outweighs the coin by 500 to 1, both directly and through the inner table, so coins can
// come up this often only if flags are left out of the draw. The inner table has to be skipped as
// well once its one row is of no use; otherwise some openings would give nothing and the coins
// would fall short of 9.
TEST_F(RewardsTest, ATableSkipsCheckpointsWhileTheStockIsFull) {
    RewardConfigs& rows = Tables().Rewards;
    rows.Add("drawCoin", RewardType::loot, "lootCoin", 1, 1);
    rows.Add("drawFlag", RewardType::loot, "lootCheckpoint", 1, 500);
    rows.Add("drawInnerFlag", RewardType::loot, "lootCheckpoint", 1, 1);
    rows.AddParent("drawInner", RewardType::table, {"Flag"}, 500);
    rows.AddParent("draw", RewardType::table, {"Flag", "Inner", "Coin"});
    // Makes room for one checkpoint. Ten openings then give one flag, which fills the stock at 3,
    // and nine coins.
    Wallet().Expense("lootCheckpoint", 1, TransactionReason::generic);
    for (int i = 0; i < 10; ++i) Open("draw");
    EXPECT_EQ(Balance("lootCheckpoint"), 3);
    EXPECT_EQ(Balance("lootCoin"), 9);
}

TEST_F(RewardsTest, EveryChestOpensCleanly) {
    for (const ChestConfig* chest : Tables().Chests.GetConfigs()) {
        // A chest row without reward ids counts as an empty list. The player is shared by all
        // openings, so later ones also cover the case where the weapons have been unlocked
        // already.
        for (const std::string& id : chest->RewardIds.value_or(std::vector<std::string>())) {
            for (int i = 0; i < 20; ++i) ASSERT_FALSE(Open(id, {.LastUnlockedWorldId = "w00"}).empty()) << id;
        }
    }
    EXPECT_THAT(TakeWarnings(), IsEmpty());
}

TEST_F(RewardsTest, AFreeHealUsesTheAllowanceOnlyForARealHero) {
    HeroData& hero = *Heroes().GetHeroData("heroTheobald");
    hero.Profile.HP = 1;
    Open("rewardFreeHeroHeal");
    EXPECT_EQ(Saved().Heroes.IsFreeHealingCountAvailable, 3);
    // The same reward without a hero left the allowance at 3. With one, it heals 50 points, from 1
    // to 51, and takes one from the allowance.
    Open("rewardFreeHeroHeal", {.HeroId = hero.Id()});
    EXPECT_EQ(hero.Profile.HP, 51);
    EXPECT_EQ(Saved().Heroes.IsFreeHealingCountAvailable, 2);
}

}  // namespace
}  // namespace pelrook
