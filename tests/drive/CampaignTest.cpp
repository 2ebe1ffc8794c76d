/*
 * Checks the choices a campaign makes between fights, then the report it ends with. The policy
 * tests call free functions with hand-built hero views, offers and weapon tiles, so no game or
 * driver runs and the tests share no state. Many inputs sit exactly on a limit or one coin beside
 * it, so a changed comparison shows up here. The last test fills a result by hand and compares the
 * printed summary to the letter.
 */
#include <gmock/gmock.h>

#include "drive/Campaign.h"

namespace pelrook {
namespace {

using namespace CampaignPolicy;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(CampaignPolicyTest, HealsWhenWoundedAndAble) {
    struct Case {
        // Coins equal to the price are enough to heal; the case with 599 coins against a price of
        // 600 is one short.
        HeroView Hero;
        // Only raises the share of health that counts as wounded: 70 of 100 is left alone before a
        // common stage but healed before a boss, while 95 of 100 passes for both.
        bool NextIsBoss;
        bool Heals;
    };
    // The last row has a MaxHP of 0, so the share of health must not be worked out in a way that
    // breaks on it. A price of 0 means there is nothing to buy, even at 10 of 100.
    const Case cases[] = {
        {{.HP = 50, .MaxHP = 100, .HealPrice = 300, .Coins = 1000}, false, true},
        {{.HP = 70, .MaxHP = 100, .HealPrice = 200, .Coins = 1000}, false, false},
        // A boss wants the hero nearly full.
        {{.HP = 70, .MaxHP = 100, .HealPrice = 200, .Coins = 1000}, true, true},
        {{.HP = 95, .MaxHP = 100, .HealPrice = 30, .Coins = 1000}, true, false},
        // Too poor, or nothing to heal.
        {{.HP = 10, .MaxHP = 100, .HealPrice = 600, .Coins = 599}, true, false},
        {{.HP = 10, .MaxHP = 100, .HealPrice = 0, .Coins = 1000}, true, false},
        {{.HP = 0, .MaxHP = 0, .HealPrice = 0, .Coins = 0}, false, false},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(ShouldHeal(each.Hero, each.NextIsBoss), each.Heals)
            << each.Hero.HP << "/" << each.Hero.MaxHP << " for " << each.Hero.HealPrice << " with " << each.Hero.Coins;
    }
}

TEST(CampaignPolicyTest, UpgradesTheCheapestAndKeepsCoinsForAHeal) {
    const std::vector<Offer> offers{{"weaponSword", 200}, {"hero", 50}, {"weaponBow", 400}};
    EXPECT_EQ(ChooseUpgrade(offers, 1000, 300)->Name, "hero");
    // The heal's price is set aside first: 350 less 300 leaves exactly the 50 that the hero costs.
    // With 349 only 49 are left, and the next line expects no upgrade.
    EXPECT_EQ(ChooseUpgrade(offers, 350, 300)->Name, "hero");
    EXPECT_FALSE(ChooseUpgrade(offers, 349, 300));
    // No offers gives an empty result, so a caller has to test it before reading the name.
    EXPECT_FALSE(ChooseUpgrade({}, 1000, 0));
}

TEST(CampaignPolicyTest, EquipsForTheStageTheStrongestWeaponOfEachRange) {
    // In range 0 the sword counts 13 / 2 = 6.5, the gloves 13 and the mace 20 * 2 = 40. In range 1
    // the bombs still win when halved, 16 against 11. Range 2 has nothing equipped, so the bow
    // goes in.
    const std::vector<WeaponTile> owned{
        {.Id = "weaponSword", .Range = 0, .Level = 3, .Damage = 13, .Mark = Mark::Bad, .IsEquipped = true},
        {.Id = "weaponGloves", .Range = 0, .Level = 1, .Damage = 13},
        {.Id = "weaponMace", .Range = 0, .Level = 1, .Damage = 20, .Mark = Mark::Good},
        {.Id = "weaponHammer", .Range = 1, .Level = 2, .Damage = 11, .IsEquipped = true},
        {.Id = "weaponBombs", .Range = 1, .Level = 1, .Damage = 32, .Mark = Mark::Bad},
        {.Id = "weaponBow", .Range = 2, .Level = 1, .Damage = 9},
    };
    // A good mark doubles, a bad one halves; an empty slot is filled.
    EXPECT_THAT(ChooseWeapons(owned), ElementsAre("weaponMace", "weaponBombs", "weaponBow"));

    // A good mark does not make up for many levels; a tie keeps the weapon in hand.
    const std::vector<WeaponTile> levelled{
        {.Id = "weaponSword", .Range = 0, .Level = 9, .Damage = 26, .IsEquipped = true},
        {.Id = "weaponGloves", .Range = 0, .Level = 1, .Damage = 13, .Mark = Mark::Good},
        {.Id = "weaponHammer", .Range = 1, .Level = 2, .Damage = 11, .IsEquipped = true},
        {.Id = "weaponDoubleAxe", .Range = 1, .Level = 1, .Damage = 11},
    };
    // The result names only weapons to change to. The gloves reach 13 * 2 = 26, a tie with the
    // sword, and the axe ties with the hammer at 11, so nothing changes.
    EXPECT_THAT(ChooseWeapons(levelled), IsEmpty());

    // Weapons that lost here count for less each time.
    EXPECT_THAT(ChooseWeapons(levelled, {{"weaponSword", 1}, {"weaponHammer", 1}}),
                ElementsAre("weaponGloves", "weaponDoubleAxe"));
    // Losses of a weapon that is not in hand only push it further below the one that is.
    EXPECT_THAT(ChooseWeapons(levelled, {{"weaponGloves", 3}}), IsEmpty());

    // Without a damage shown, the level decides.
    EXPECT_THAT(ChooseWeapons({{.Id = "weaponSword", .Range = 0, .Level = 1, .IsEquipped = true},
                               {.Id = "weaponGloves", .Range = 0, .Level = 4}}),
                ElementsAre("weaponGloves"));
}

TEST(CampaignPolicyTest, EndsASittingAfterItsFightsOrWhenOnlyRestHelps) {
    // Cannot pay for a heal either, 10 coins against 30, but at 90 of 100 needs none, so the
    // sitting goes on.
    const HeroView fit{.HP = 90, .MaxHP = 100, .HealPrice = 30, .Coins = 10};
    const HeroView beaten{.HP = 20, .MaxHP = 100, .HealPrice = 240, .Coins = 100};
    EXPECT_FALSE(ShouldEndSitting(9, 10, fit));
    EXPECT_TRUE(ShouldEndSitting(10, 10, fit));
    EXPECT_TRUE(ShouldEndSitting(2, 10, beaten));
    // The same wounds as above with coins for exactly one heal: the hero can recover by paying, so
    // the sitting need not end.
    EXPECT_FALSE(ShouldEndSitting(2, 10, {.HP = 20, .MaxHP = 100, .HealPrice = 240, .Coins = 240}));
}

TEST(CampaignTest, SummarisesFirstAttemptsByWorld) {
    CampaignResult result;
    // Stage 2 of world 1 is won, but on its third attempt, so it counts in StagesWon and not among
    // the first attempts won. The stage of world 2 was never won and still adds one to both of its
    // totals.
    result.Stages = {
        {.World = 1, .Stage = 1, .Attempts = 1, .IsWon = true, .WonAtRandom = true, .TriedAtRandom = true},
        {.World = 1, .Stage = 2, .Attempts = 3, .IsWon = true, .TriedAtRandom = true},
        {.World = 2, .Stage = 1, .Attempts = 2, .TriedAtRandom = true},
    };
    EXPECT_EQ(result.StagesWon(), 2);
    EXPECT_EQ(FormatSummary(result),
              "world 1: first attempts won 1/2, at random 1/2\nworld 2: first attempts won 0/1, at random 0/1\n");
}

}  // namespace
}  // namespace pelrook
