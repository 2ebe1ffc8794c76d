#include "player/heroes/BoostManager.h"
#include "support/Journal.h"
#include "support/PlayerTest.h"

namespace pelrook {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class HeroesTest : public PlayerTest {
protected:
    const std::string Theobald = "heroTheobald";

    HeroesTest() {
        OwnSheets[ConfigType::Hero] = FullSheet(ConfigType::Hero, {"Id|Enabled|Hp", "heroTheobald|TRUE|30"});
    }

    HeroData& Hero() { return *Heroes().GetHeroData(Theobald); }
};

TEST_F(HeroesTest, HealingStopsAtTheMaximumAndTheBonusIsNotPriced) {
    std::vector<int> heals;
    Heroes().Events.HeroHealedEvent.Subscribe(&GetPlayer(),
                                              [&](HeroData&, int amount, bool) { heals.push_back(amount); });
    Hero().Profile.HP = 0;
    EXPECT_EQ(Hero().GetHealPriceAmount(), 300);
    Heroes().ReviveHeroOnMiniMap(Theobald);
    Heroes().ReviveHeroOnMiniMap(Theobald);
    Heroes().IncreaseMaxHP(Theobald, 10);
    EXPECT_EQ(Hero().GetHPMax(), 33);
    Heroes().Heal(Theobald, 23);
    EXPECT_EQ(Hero().GetHealPriceAmount(), 0);
    Heroes().Heal(Theobald, 10);
    EXPECT_THAT(heals, ElementsAre(5, 3, 23, 2));
    Heroes().ResetHPBoost(Theobald);
    EXPECT_EQ(Hero().Profile.HP, 30);
}

TEST_F(HeroesTest, ALevelUpSpendsXPAndHealsEvenWhenRefused) {
    int levelUps = 0;
    Heroes().GetCardEvents().LevelUpEvent.Subscribe(&GetPlayer(), [&] { ++levelUps; });
    Hero().Profile.HP = 4;
    Heroes().LevelUp(Theobald);
    EXPECT_THAT(TakeWarnings(), Contains(HasSubstr("can't be expensed")));
    EXPECT_EQ(Hero().ToString(), "[heroTheobald: level 1, XP 1/2, HP 30/30]");

    Heroes().AddXP(Theobald, 9);
    Heroes().LevelUp(Theobald);
    EXPECT_EQ(Hero().ToString(), "[heroTheobald: level 2, XP 8/4, HP 40/40]");
    EXPECT_EQ(levelUps, 2);
    EXPECT_EQ(Heroes().GetHeroPreviousHero(Hero(), 5)->NextLevelProgressString(), "3/4");
    EXPECT_EQ(Hero().XP(), 8);
}

TEST_F(HeroesTest, TheUpgradeBadgeNeedsCoinsAndReturnsAtEachLevel) {
    Weapons().AddXP("weaponSword", 5000);
    EXPECT_FALSE(Weapons().CanUpgradeOneCard());
    Wallet().Add("lootCoin", 50, TransactionReason::generic);
    EXPECT_TRUE(Weapons().CanUpgradeOneCard());
    GetPlayer().CardManager().OnUpgradeBadgeLevelAck("weaponSword");
    EXPECT_FALSE(Weapons().CanUpgradeOneCard());
    Weapons().LevelUp("weaponSword");
    EXPECT_TRUE(Weapons().CanUpgradeOneCard());

    for (int i = 0; i < 25; ++i) Weapons().LevelUp("weaponSword");
    EXPECT_EQ(Weapons().GetWeapon("weaponSword")->Level(), 20);
    EXPECT_THAT(Weapons().GetWeapon("weaponSword")->NextLevelProgressString(), testing::EndsWith("/max"));
    EXPECT_FALSE(Weapons().CanUpgradeOneCard());
}

TEST_F(HeroesTest, ANewWeaponEquipsItselfOnlyIntoAFreeSlot) {
    StartFrom(R"({"Heroes":{"eq2":["weaponBow","weaponHammer"]}})");
    EXPECT_THAT(TakeWarnings(), Contains("Equipped weapons had 2 entries!"));
    EXPECT_THAT(GetPlayer().ItemInventory().GetEquippedWeapons(), testing::IsEmpty());
    Weapons().AddXP("weaponHammer", 1);
    Weapons().AddXP("weaponBombs", 1);
    Heroes().SetEquippedWeapons({"weaponBombs"});
    Heroes().SetEquippedWeapons(Heroes().EquippedWeaponIds());
    EXPECT_THAT(Hero().Weapons,
                ElementsAre(Weapons().GetWeapon("weaponSword"), Weapons().GetWeapon("weaponHammer"), nullptr));
    EXPECT_THAT(GetPlayer().ItemInventory().GetEquippedWeapons(), ElementsAre(Weapons().GetWeapon("weaponBombs")));
    EXPECT_TRUE(Weapons().HasNewCards());
}

TEST_F(HeroesTest, UnknownIdsLeaveNothingInTheProfile) {
    Hero().Profile.HP = 1;
    const std::string before = GetPlayer().ToJson();
    EXPECT_EQ(Heroes().GetHeroData("nobody"), &Hero());
    EXPECT_EQ(Weapons().GetWeapon("nothing"), nullptr);
    for (const char* id : {"", "nobody"}) {
        Heroes().Heal(id, 5);
        Heroes().InstantHeal(id);
        Heroes().IncreaseMaxHP(id, 5);
        Heroes().LevelUp(id);
        Weapons().LevelUp(id);
    }
    EXPECT_EQ(GetPlayer().ToJson(), before);
}

TEST_F(HeroesTest, APowerWorksByItsChanceAndTellsItsUser) {
    struct : ISkillUser {
        int Activations = 0;
        void OnSkillActivated() override { ++Activations; }
    } user;
    const auto power = PowerFactory::CreatePower(Tables().Powers, "powerCriticalShortWeapon");
    EXPECT_TRUE(power->As<PowerCriticalAttack>());
    EXPECT_THAT(power->GetDescription(), HasSubstr("+25% "));
    int successes = 0;
    for (int i = 0; i < 1000; ++i) successes += power->Execute(&user);
    EXPECT_NEAR(successes, 250, 50);
    EXPECT_EQ(user.Activations, successes);
    EXPECT_EQ(Hero().Power, nullptr);
}

TEST_F(HeroesTest, AnEquippedBoostSlotRefusesOthersUntilItIsUnequipped) {
    StartFrom(R"({"Boost":{"BoostsInventory":["a",null,"a","overflow"]}})");
    BoostManager& boosts = GetPlayer().GetBoostManager();
    Journal journal;
    boosts.Events.BoostConsumedEvent.Subscribe(&boosts, [&](const std::string& id, int) { journal.Note(id); });
    EXPECT_EQ(boosts.GetEquippedSlotIndex("a"), -1);
    boosts.Equip(2);
    EXPECT_EQ(boosts.GetEquippedSlotIndex("a"), 2);
    for (const int slot : {2, 2, 3, -1}) boosts.ConsumeBoost(slot);
    EXPECT_EQ(journal.Take(), "a");
    boosts.AddBoost(2, "b");
    EXPECT_THAT(boosts.GetBoosts(), ElementsAre("a", "", ""));
    boosts.Unequip(2);
    boosts.AddBoost(2, "b");
    EXPECT_THAT(boosts.GetBoosts(), ElementsAre("a", "", "b"));
}

}  // namespace
}  // namespace pelrook
