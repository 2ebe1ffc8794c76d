/*
 * Tests heroes, weapons, their cards, powers and healing by rest, with a hero sheet that gives one
 * hero 30 hit points. A test first replaces sheets, the clock or the saved profile where it needs
 * to, and only then reaches the player, so that the game starts from them. Heroes and weapons show
 * what their saved records hold, so a test can write HP or Level there and read the effect through
 * the object. Refusals show in the warnings, though some refused calls still have effects, such as
 * healing.
 */
#include "engine/core/Clock.h"
#include "player/heroes/BoostManager.h"
#include "player/timed/HeroAutoHealingManager.h"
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

    // Runs before the test body, so a test can still put in another hero sheet before its first
    // call to Hero().
    HeroesTest() {
        OwnSheets[ConfigType::Hero] = FullSheet(ConfigType::Hero, {"Id|Enabled|Hp", "heroTheobald|TRUE|30"});
    }

    HeroData& Hero() { return *Heroes().GetHeroData(Theobald); }
    HeroAutoHealingManager& Rest() { return Heroes().AutoHealingManager(); }
    PlayerCardManager& Cards() { return GetPlayer().CardManager(); }
};

DateTime January5(int hour, int minute = 0) {
    return DateTime::From(2026, 1, 5, hour, minute);
}

TEST_F(HeroesTest, HealingStopsAtTheMaximumAndTheBonusIsNotPriced) {
    std::vector<int> heals;
    Heroes().Events.HeroHealedEvent.Subscribe(&GetPlayer(),
                                              [&](HeroData&, int amount, bool) { heals.push_back(amount); });
    Hero().Profile.HP = 0;
    EXPECT_EQ(Hero().GetHealPriceAmount(), 300);
    // HP goes 0, 5, 8, 31, 33. The first revival gives 5 and the second, on a living hero,
    // nothing; a bonus of 10 percent of 30 raises the maximum to 33 and heals those 3; the last
    // heal of 10 is cut to 2. At 31 the price is already 0, since it counts only what is missing
    // up to 30: 300 for 30 points at the start.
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

TEST_F(HeroesTest, AHeroWithoutHitPointsHasAnEmptyBar) {
    OwnSheets[ConfigType::Hero] = FullSheet(ConfigType::Hero, {"Id|Enabled|Hp", "heroTheobald|TRUE|0"});
    EXPECT_EQ(Hero().HP01(), 0);
    EXPECT_FALSE(Hero().CanHeal());
}

TEST_F(HeroesTest, ALevelUpSpendsXPAndHealsEvenWhenRefused) {
    int levelUps = 0;
    Heroes().GetCardEvents().LevelUpEvent.Subscribe(&GetPlayer(), [&] { ++levelUps; });
    Hero().Profile.HP = 4;
    // With 1 XP of the 2 needed the level stays at 1, yet the hero is healed from 4 to 30 and
    // LevelUpEvent is raised, which is why two are counted below.
    Heroes().LevelUp(Theobald);
    EXPECT_THAT(TakeWarnings(), Contains(HasSubstr("can't be expensed")));
    EXPECT_EQ(Hero().ToString(), "[heroTheobald: level 1, XP 1/2, HP 30/30]");

    Heroes().AddXP(Theobald, 9);
    Heroes().LevelUp(Theobald);
    EXPECT_EQ(Hero().ToString(), "[heroTheobald: level 2, XP 8/4, HP 40/40]");
    EXPECT_EQ(levelUps, 2);
    // The previous hero is a separate object that shows 5 XP less, 8 - 5 = 3, while the real one
    // keeps its 8.
    EXPECT_EQ(Heroes().GetHeroPreviousHero(Hero(), 5)->NextLevelProgressString(), "3/4");
    EXPECT_EQ(Hero().XP(), 8);
}

TEST_F(HeroesTest, TheUpgradeBadgeNeedsCoinsAndReturnsAtEachLevel) {
    Weapons().AddXP("weaponSword", 5000);
    EXPECT_FALSE(Weapons().CanUpgradeOneCard());
    Wallet().Add("lootCoin", 50, TransactionReason::generic);
    EXPECT_TRUE(Weapons().CanUpgradeOneCard());
    // Acknowledging hides the badge for the present level only.
    GetPlayer().CardManager().OnUpgradeBadgeLevelAck("weaponSword");
    EXPECT_FALSE(Weapons().CanUpgradeOneCard());
    Weapons().LevelUp("weaponSword");
    EXPECT_TRUE(Weapons().CanUpgradeOneCard());

    // From level 2 it takes 18 level-ups to reach 20, the last level, so the loop runs past it and
    // the surplus calls change nothing.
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
    // The sword and the hammer hold the hero's slots even after a list naming only the bombs was
    // set; the bombs appear in the item inventory instead.
    EXPECT_THAT(Hero().Weapons,
                ElementsAre(Weapons().GetWeapon("weaponSword"), Weapons().GetWeapon("weaponHammer"), nullptr));
    EXPECT_THAT(GetPlayer().ItemInventory().GetEquippedWeapons(), ElementsAre(Weapons().GetWeapon("weaponBombs")));
    EXPECT_TRUE(Weapons().HasNewCards());
}

TEST_F(HeroesTest, UnknownIdsLeaveNothingInTheProfile) {
    // The hero is hurt so that a heal landing on him by mistake would show. GetHeroData() falls
    // back to him for an unknown id, so the calls in the loop must not act on whatever hero that
    // lookup returns.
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

TEST_F(HeroesTest, OnlyARowOfAKnownKindMakesAPower) {
    OwnSheets[ConfigType::Power] = FullSheet(
        ConfigType::Power, {"Id|Description|PowerType|Percent01", "sure|{0}% sure|PowerDodge|1",
                            "quarter|{0}%|PowerPoisonGasCounter|0.25", "odd|x|PowerInvalid|1", "unknown|x|Flight|1"});
    const PowerConfigs& powers = Tables().Powers;
    for (const char* id : {"", "missing", "odd", "unknown"})
        EXPECT_EQ(PowerFactory::CreatePower(powers, id), nullptr) << id;
    const auto sure = PowerFactory::CreatePower(powers, "sure");
    ASSERT_TRUE(sure->As<PowerDodge>());
    EXPECT_TRUE(sure->Execute(nullptr));
    sure->Deplete(true);
    // The description follows the power's present chance, 0 after Deplete(), and not the 1 of the
    // sheet.
    EXPECT_EQ(sure->GetDescription(), "0% sure");
    EXPECT_EQ(PowerFactory::CreatePower(powers, "quarter")->GetDescription(), "25%");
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
    // A chance of 25% over 1000 tries gives about 250 successes with a standard deviation of about
    // 14, so a margin of 50 seldom fails by bad luck. The equal counts show that the user is told
    // of successes only.
    for (int i = 0; i < 1000; ++i) successes += power->Execute(&user);
    EXPECT_NEAR(successes, 250, 50);
    EXPECT_EQ(user.Activations, successes);
    EXPECT_EQ(Hero().Power, nullptr);
}

TEST_F(HeroesTest, RestPaysEachSlotThatEndedOnceThroughRestartsAndDaysAway) {
    OwnSheets[ConfigType::App] = Sheet({"Key|Value", "AutoHealingIntervalMinutes|60"});
    Clock::SetVirtualTime(January5(10, 20));
    EXPECT_EQ(Saved().Heroes.LastAutoHealingTime, January5(10));
    EXPECT_EQ(Rest().GetCooldownSecondRemaining(), 40 * 60);
    Hero().Profile.HP = 1;

    // The clock goes from 10:20 to 12:30. The slots that ended at 11:00 and 12:00 pay 5 HP each, 1
    // + 10 = 11, and 12:00 is stored as the time paid up to, so the half hour since then still
    // counts and no slot is paid twice.
    Restart(TimeSpan::FromMinutes(130));
    EXPECT_EQ(Hero().Profile.HP, 11);
    EXPECT_EQ(Saved().Heroes.LastAutoHealingTime, January5(12));
    EXPECT_EQ(Rest().GetCooldownSecondRemaining(), 30 * 60);
    Pass(TimeSpan::FromMinutes(29));
    EXPECT_EQ(Hero().Profile.HP, 11);
    Pass(TimeSpan::FromMinutes(1.5));
    EXPECT_EQ(Hero().Profile.HP, 16);

    Hero().Profile.HP = 0;
    // Three days hold 72 slots, worth 360 HP, but healing stops at 30 and the stored time still
    // moves on to the last full hour.
    Restart(TimeSpan::FromDays(3));
    EXPECT_EQ(Hero().Profile.HP, 30);
    EXPECT_EQ(Saved().Heroes.LastAutoHealingTime, DateTime::From(2026, 1, 8, 13));
}

TEST_F(HeroesTest, ASlotThatDoesNotDivideTheDayEndsAtMidnight) {
    OwnSheets[ConfigType::App] = Sheet({"Key|Value", "AutoHealingIntervalMinutes|90"});
    Clock::SetVirtualTime(January5(23, 50));
    Hero().Profile.HP = 1;
    // Slots of 90 minutes counted from midnight put the day's last one at 22:30 to 24:00, so ten
    // minutes remain at 23:50. At thirty seconds past midnight one slot has been paid and the next
    // has 90 minutes less 30 seconds to go.
    EXPECT_EQ(Rest().GetLastHealingTime(), January5(22, 30));
    EXPECT_EQ(Rest().GetCooldownSecondRemaining(), 10 * 60);
    Pass(TimeSpan::FromMinutes(10.5));
    EXPECT_EQ(Hero().Profile.HP, 6);
    EXPECT_EQ(Rest().GetLastHealingTime(), DateTime::From(2026, 1, 6));
    EXPECT_EQ(Rest().GetCooldownSecondRemaining(), 90 * 60 - 30);
}

TEST_F(HeroesTest, ACardUnlocksWithItsFirstXPAndStopsAtItsLastLevel) {
    Journal journal;
    Cards().Events.CardUnlockedEvent.Subscribe(&GetPlayer(),
                                               [&](const std::string& id) { journal.Note("unlocked " + id); });
    Cards().Events.CardXPCollectedEvent.Subscribe(&GetPlayer(),
                                                  [&](const std::string& id) { journal.Note("xp " + id); });
    Weapons().AddXP("weaponBow", 3);
    EXPECT_EQ(journal.Take(), "unlocked weaponBow xp weaponBow");
    const WeaponData& bow = *Weapons().GetWeapon("weaponBow");
    EXPECT_EQ(bow.NextLevelProgressString(), "3/2");
    EXPECT_TRUE(bow.IsNew() && bow.Unlocked());
    // An id without a card gets a locked one, and asking again returns the same object.
    EXPECT_EQ(Cards().GetCard("somethingNew"), Cards().GetCard("somethingNew"));
    EXPECT_FALSE(Cards().GetCard("somethingNew")->IsUnlocked);

    CardProfile& card = *Cards().GetCard("weaponBow");
    card.Level = 4;
    Cards().OnUpgradeBadgeLevelAck("weaponBow");
    EXPECT_TRUE(Cards().IsUpgradeBadgeAck("weaponBow", 4));
    EXPECT_FALSE(Cards().IsUpgradeBadgeAck("weaponBow", 5));

    card.Level = 20;
    card.XP = 40;
    EXPECT_EQ(bow.NextLevelProgressString(), "40/max");
    EXPECT_TRUE(bow.XPObjectiveReached() && bow.HasReachMaxLevel());
    EXPECT_EQ(bow.GetLevelUpPriceAmount(), 0);
    EXPECT_EQ(bow.NextLevelObjective01(), 1);
    // The refused level-up keeps the level but clears the acknowledgement stored at level 4.
    Weapons().LevelUp("weaponBow");
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("XP needed is 0")));
    EXPECT_EQ(bow.Level(), 20);
    EXPECT_EQ(card.UpgradeBadgeLevelAck, 0);
}

TEST_F(HeroesTest, ALockedCardThatHoldsXPStaysLocked) {
    StartFrom(R"({"Cards":{"Cards":[{"Id":"weaponBow","lvl":1,"xp":2}]}})");
    // Only XP arriving at a card that has none unlocks it. Here the amount is still added, 2 + 1 =
    // 3, but the card stays locked.
    Weapons().AddXP("weaponBow", 1);
    EXPECT_THAT(TakeWarnings(), ElementsAre("Card was already unlocked... weaponBow"));
    EXPECT_FALSE(Weapons().IsUnlocked("weaponBow"));
    EXPECT_EQ(Weapons().GetWeapon("weaponBow")->XP(), 3);
}

TEST_F(HeroesTest, ANewPlayerHasEveryWeaponOfAWorldLockedButTheSword) {
    std::vector<std::string> weaponsOfWorlds;
    for (const WeaponConfig* config : Tables().Weapons.GetConfigs()) weaponsOfWorlds.push_back(config->Id);
    std::vector<std::string> saved;
    for (const auto& weapon : Saved().Weapons.Weapons) saved.push_back(weapon->Id);
    EXPECT_EQ(saved, weaponsOfWorlds);

    // The sword comes first in the tables, so the rest are the locked ones. An empty world,
    // Invalid and None each leave their filter off.
    std::vector<std::string> locked(weaponsOfWorlds.begin() + 1, weaponsOfWorlds.end());
    EXPECT_EQ(Weapons().GetLockedCardIds("", WeaponRangeType::Invalid, Rarity::None), locked);
    EXPECT_EQ(Weapons().GetLockedCardIds("w00", WeaponRangeType::Long, Rarity::None),
              std::vector<std::string>{"weaponBow"});
    EXPECT_THAT(Weapons().GetWeapons({"weaponSword", "", "weaponBow"}),
                ElementsAre(Weapons().GetWeapon("weaponSword"), nullptr, Weapons().GetWeapon("weaponBow")));

    const WeaponData& sword = *Weapons().GetWeapon("weaponSword");
    EXPECT_EQ(sword.ToString(), "[weaponSword: level 1, XP 1/2, damage 10]");
    EXPECT_FALSE(sword.IsNew());
    EXPECT_EQ(&sword.Profile, Weapons().GetProfile("weaponSword").get());
    EXPECT_EQ(sword.GetNextLevelDamageBonus(), 2);
    // Level 1 does 10 damage and a level adds 2, so level 3 does 10 + 2 * 2 = 14.
    EXPECT_EQ(sword.GetDamage(3), 14);
    EXPECT_TRUE(sword.Powers.empty());
}

TEST_F(HeroesTest, AnEquippedBoostSlotRefusesOthersUntilItIsUnequipped) {
    StartFrom(R"({"Boost":{"BoostsInventory":["a",null,"a","overflow"]}})");
    BoostManager& boosts = GetPlayer().GetBoostManager();
    Journal journal;
    boosts.Events.BoostConsumedEvent.Subscribe(&boosts, [&](const std::string& id, int) { journal.Note(id); });
    EXPECT_EQ(boosts.GetEquippedSlotIndex("a"), -1);
    boosts.Equip(2);
    EXPECT_EQ(boosts.GetEquippedSlotIndex("a"), 2);
    // Only the first of these calls consumes a boost: slot 2 is empty at the second, and 3 and -1
    // are no slots.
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
