/*
 * Checks how a blow becomes lost HP: the hero's weapon and combo, resistance and weakness,
 * dodging, and then what follows a hit, such as flinching, death, healing and dropped coins. Tests
 * mostly strike a freshly spawned monster and compare the returned damage with the HP left. The
 * fixture also listens to the character events and writes them into one list, so that a test can
 * check which were raised and in what order.
 */
#include "characters/NPC.h"
#include "characters/visual/CharacterVisual.h"
#include "player/rewards/Rewards.h"
#include "support/BoardTest.h"

namespace pelrook {
namespace {

using testing::ElementsAre;

// Heard collects the events of one test in the order they are raised, with the amount where there
// is one.
class DamageTest : public BoardTest {
protected:
    DamageTest() {
        Events.DamagedEvent.Subscribe(nullptr, [this](const DamageReport& hit) { Note("damaged", hit.Damage); });
        Events.HealedEvent.Subscribe(nullptr, [this](Character&, int amount, bool) { Note("healed", amount); });
        Events.DodgedEvent.Subscribe(nullptr, [this] { Heard.push_back("dodged"); });
        Events.SkillActivatedEvent.Subscribe(nullptr, [this] { Heard.push_back("skill"); });
    }

    void Note(const char* what, int amount) { Heard.push_back(fmt::format("{} {}", what, amount)); }

    std::vector<std::string> Heard;
};

TEST_F(DamageTest, TheHeroDealsItsWeaponTimesTheComboAndHalfWhenDazed) {
    // The weapon's 10 is multiplied by one plus the combo count: 10 * 3 = 30. The count stops at
    // 10, so 25 gives 10 * 11 = 110.
    EXPECT_EQ(TheHero->GetDamage(2), 30);
    EXPECT_EQ(TheHero->GetDamage(25), 110);

    WeaponConfig weak = WeaponRow();
    weak.Damage = 3;
    Wield(weak);
    TheHero->SetStunTurn(1);
    // Half of 3 is 1.5, which is rounded to 2.
    EXPECT_EQ(TheHero->GetDamage(), 2);
    EquipBoost("lootBoostAttackBonus");
    EXPECT_EQ(TheHero->GetDamage(), 3);
}

TEST_F(DamageTest, TheStageBoostsAllButMobsAndBosses) {
    StatBoost.HPBonus = StatBoost.DamageBonus = 1.3f;
    MonsterConfig row = MonsterRow();
    row.Damage = 5;
    EXPECT_EQ(Spawn(row, 1, 0).HP(), 130);
    // 5 * 1.3 = 6.5 becomes 6, while the HP above go from 100 to 130.
    EXPECT_EQ(Spawn(row, 1, 1).GetDamage(), 6);

    // An armed monster is a boss by its type, an unarmed one by its category.
    row.Category = MonsterCategory::Boss;
    EXPECT_EQ(Spawn(row, 1, 2).GetDamage(), 5);
    row.WeaponId = "weaponSword";
    const int weaponDamage = Configs->Weapons.Get(row.WeaponId)->Damage;
    // The category is already Boss here, and still the weapon's damage is raised. That ends when
    // the type becomes Boss as well.
    EXPECT_GT(Spawn(row, 1, 3).GetDamage(), weaponDamage);
    row.MonsterType = MonsterType::Boss;
    EXPECT_EQ(Spawn(row, 1, 4).GetDamage(), weaponDamage);

    const NPCConfig& peasant = *Configs->NPC.Get("npc01");
    EXPECT_EQ(NPC::Create(peasant, Events, StatBoost, Grid)->HP(), 26);
}

TEST_F(DamageTest, ResistanceHalvesToEvenAndWeaknessDoubles) {
    WeaponConfig lucky = WeaponRow();
    // A chance of 1 makes each blow critical, so the doubling from 6 to 12 does not depend on
    // luck.
    lucky.CriticalChances = 1;
    Wield(lucky);
    MonsterConfig row = MonsterRow();
    EXPECT_EQ(Strike(Spawn(row, 1, 0), 6), 12);

    row.StrongAgainstWeaponIds = {"weaponSword"};
    Monster& resistant = Spawn(row, 1, 1);
    // The halves are rounded to the even number: 2.5 to 2, 3.5 to 4, 0.5 to 0. The sword is still
    // the critical one, so resistance also takes away the doubling. In all 100 - 2 - 4 = 94 is
    // left.
    for (const auto& [damage, taken] : {std::pair(5, 2), {7, 4}, {1, 0}}) EXPECT_EQ(Strike(resistant, damage), taken);
    EXPECT_EQ(resistant.HP(), 94);

    Wield(WeaponRow("weaponMace"));
    row.WeakAgainstWeaponIds = {"weaponMace"};
    EXPECT_EQ(Strike(Spawn(row, 1, 2), 6), 12);
    EXPECT_EQ(Strike(Spawn(MonsterRow("chestLocked"), 1, 3), 6), 0);
}

TEST_F(DamageTest, TheHerosPowersWorkOnlyForTheirKindOfAttack) {
    Monster& monster = Spawn(1, 0);
    ReplaceHero("heroTheobald", "criticalShort");
    Strike(monster, 5);
    WeaponConfig spear = WeaponRow("weaponSpear");
    // The power asks for a short range, so the spear is made long to stay outside it.
    spear.RangeType = WeaponRangeType::Long;
    Wield(spear);
    Strike(monster, 5);

    ReplaceHero("heroLora", "dodgeRanged");
    TheHero->TakeDamage({.Attacker = monster, .Damage = 3, .Type = AttackType::Ranged});
    TheHero->TakeDamage({.Attacker = monster, .Damage = 3, .Type = AttackType::Melee});
    // The first four entries are the critical hero's two blows and the start of the dodge: the
    // short weapon sets off the skill and doubles 5 to 10, the long one does neither. The ranged
    // hit is dodged; the melee hit lands.
    EXPECT_THAT(Heard, ElementsAre("skill", "damaged 10", "damaged 5", "skill", "dodged", "damaged 3"));
    EXPECT_EQ(TheHero->Profile().HP, 97);
}

TEST_F(DamageTest, OnlyOneThatCanMoveDodgesAndItEndsWhereItStood) {
    MonsterConfig row = MonsterRow("frog");
    row.DodgeRate = 1;
    Monster& frog = Spawn(row, 2, 6);
    EXPECT_EQ(Strike(frog, 5), 0);
    for (const float seconds : {0.18f, 0.15f}) {
        RunFor(seconds);
        // 1.925 is the distance of ring 2 from the centre, and a dodge goes half a unit further
        // out. The frog is still there after 0.18 and after 0.33 seconds.
        EXPECT_NEAR(glm::length(frog.GetPositionXY()), 1.925f + 0.5f, 0.05f);
    }
    // Dodges again while it is still out of place. It must return to its cell and not to the spot
    // where the second dodge began.
    EXPECT_EQ(Strike(frog, 5), 0);
    RunFor(0.55f);
    EXPECT_EQ(Place(frog), "2,6");

    // A blow without an attacker, one from another monster and one marked as NeverDodged all land,
    // even at a DodgeRate of 1.
    EXPECT_EQ(frog.TakeDamage({.Damage = 5}), 5);
    EXPECT_EQ(frog.TakeDamage({.Attacker = Spawn(3, 6), .Damage = 5}), 5);
    EXPECT_EQ(frog.TakeDamage({.Attacker = TheHero, .Damage = 5, .DodgeBonus = Hit::NeverDodged}), 5);
    frog.SetFrozenTurn(1);
    EXPECT_EQ(Strike(frog, 5), 5);
    row.MonsterType = MonsterType::Static;
    EXPECT_EQ(Strike(Spawn(row, 2, 9), 5), 5);
}

TEST_F(DamageTest, AKilledMonsterLeavesItsCellAtOnceAndFliesAwayFromTheBlow) {
    Monster& monster = Spawn(1, 6);
    Strike(monster, 500);
    EXPECT_EQ(monster.HP(), 0);
    // Checked before any frame has run: the cell is free for others while the body is still to fly
    // off.
    EXPECT_FALSE(At(1, 6)->IsOccupied());
    Step();
    EXPECT_EQ(monster.FSM.CurrentState(), CharacterState::StateDead);
    EXPECT_TRUE(monster.IsAnimating());
    RunFor(0.55f);
    EXPECT_FALSE(monster.IsAnimating());
    EXPECT_GT(monster.GetPosition().x, 12);
}

TEST_F(DamageTest, OneThatShrinksAwayCountsAsDeadUntilItIsOffTheBoard) {
    Monster& monster = Spawn(1, 6);
    monster.ScaleToHideAndKill(0.1f);
    RunFor(0.25f);
    EXPECT_TRUE(monster.IsDead() && monster.IsAnimating() && monster.CurrentCell());
    // After 0.25 seconds it has not yet left its cell. Once it is off the board IsDead is false
    // again, so the flag does not tell that a monster was killed earlier.
    RunFor(0.1f);
    EXPECT_FALSE(monster.IsDead() || monster.IsAnimating() || monster.CurrentCell());
}

TEST_F(DamageTest, HealingStopsAtTheMaximumAndRaisesADeadHero) {
    TheHero->DecreaseHP(3);
    // Only 3 HP are missing, so the event reports 3 and not 10. DecreaseHP itself raises no damage
    // event.
    TheHero->Heal(10);
    TheHero->TakeDamage({.Damage = 100});
    Step();
    EXPECT_EQ(TheHero->FSM.CurrentState(), CharacterState::StateDead);

    TheHero->SetHP(50);
    // Setting the HP alone does not bring the hero back; the event does. The HP must be set first.
    HeroHub.HeroHealedEvent.Raise(TheHero->Data(), 50, false);
    EXPECT_TRUE(TheHero->IsIdle);
    EXPECT_THAT(Heard, ElementsAre("healed 3", "damaged 100", "healed 50"));

    TheHero->InstantKill();
    Step();
    // Killed outright, the hero goes to the floor state, unlike after the deadly hit above.
    EXPECT_EQ(TheHero->FSM.CurrentState(), CharacterState::StateDeadOnFloor);
}

TEST_F(DamageTest, EachHitRestartsTheFlinchWhoseLengthDependsOnTheAttacker) {
    const auto flinch = [&](const char* attackerId) {
        const Hit hit = Spawn(MonsterRow(attackerId), 3, 0).MakeHit(1);
        TheHero->TakeDamage(hit);
        // The second hit comes ten frames into the first flinch, and frames are counted from
        // there. A flinch that was not restarted would come out ten frames short.
        Step(10);
        TheHero->TakeDamage(hit);
        int frames = 0;
        // The limit of 100 frames keeps a hero that never gets up from hanging the test.
        for (; !TheHero->IsIdle && frames < 100; ++frames) Step();
        return static_cast<float>(frames) * FrameSeconds;
    };
    EXPECT_NEAR(flinch("mushroom"), 0.4f, 0.001f);
    EXPECT_NEAR(flinch("singleToad"), 0.9f, 0.001f);
    EXPECT_NEAR(flinch("eel"), TheHero->Visual().GetAnimDuration("DamagedElectrocuted"), FrameSeconds);
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
}

TEST_F(DamageTest, HitsKnockOutTheirShareOfTheCoinsAndTheKillTheRest) {
    const MonsterConfig row = MonsterRow();
    const Monster::Rewards rewards = {std::make_shared<RewardLoot>(LootProfile{"lootRuby", 3}),
                                      std::make_shared<RewardLoot>(LootProfile{"lootCoin", 10})};
    const Ref<Monster> monster = Monster::Create(row, rewards, Events, StatBoost, nullptr, false, Grid);
    // 39 of 100 HP is worth 3.9 of the 10 coins, rounded down to 3. A hit for 0 still knocks out
    // one, unless the monster is blocking the combo.
    EXPECT_EQ(monster->ExpenseCoinsOnHit(39), 3);
    EXPECT_EQ(monster->ExpenseCoinsOnHit(0), 1);
    monster->IsComboBlocking = true;
    EXPECT_EQ(monster->ExpenseCoinsOnHit(0), 0);
    monster->IsComboBlocking = false;
    monster->InstantKill();
    // Once it is dead the rest comes out whatever the damage: 10 - 3 - 1 = 6. The rubies are not
    // counted among the coins.
    EXPECT_EQ(monster->ExpenseCoinsOnHit(1), 6);
    EXPECT_EQ(monster->ExpenseCoinsOnHit(1), 0);
}

}  // namespace
}  // namespace pelrook
