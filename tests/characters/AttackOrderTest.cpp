/*
 * Steps characters through their attacks by hand, on a board where nothing but the test decides
 * when a blow lands. Begin gives the attacker a phase that does not move it, then its target list,
 * then starts the attack. From there a test reports a blow with OnAttackFinished and calls
 * HandleAttackState, which moves on to the next living target or ends the attack. The aim is
 * already fixed when StartAttack returns, so several tests read it without running a frame.
 */
#include "characters/attacks/CharacterAttackingPhase.h"
#include "support/BoardTest.h"

namespace pelrook {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Leaves the approach and the blow to the test.
class HeldPhase : public CharacterAttackingPhase {
    void MoveTowardOpponent() override {}
};

class AttackOrderTest : public BoardTest {
protected:
    // The targets must be set before StartAttack: with nobody left to strike it logs a warning and
    // the attacker stays idle.
    void Begin(Character& attacker, const Character::Targets& targets) {
        attacker.SetAttackingPhase(attacker.GetNode().Add<HeldPhase>());
        attacker.SetAttackTargets(targets);
        attacker.StartAttack();
    }

    Monster& Attack(AttackType type, int layer, int column, const std::string& id = "acorn") {
        MonsterConfig row = MonsterRow(id);
        row.AttackType = type;
        Monster& monster = Spawn(row, layer, column);
        Begin(monster, {TheHero});
        return monster;
    }

    // How far short of the aim the attacker means to stop. It reads the planned position, as
    // HeldPhase leaves the body where it was.
    static float DistanceLeft(const Character& attacker, Vec2 aim) {
        return glm::distance(Vec2(attacker.AttackingTargetPos()), aim);
    }
};

// With the double attack, columns 1 and 3 come up twice each, while column 2 dies after the attack
// has begun and is passed over.
TEST_F(AttackOrderTest, TheHeroTakesItsTargetsInOrderSkipsTheDeadAndRunsHome) {
    EquipBoost("lootBoostDoubleAttack");
    Monster& dead = Spawn(1, 2);
    Begin(*TheHero, {Spawn(1, 1), dead, Spawn(1, 3)});
    dead.InstantKill();

    std::vector<int> columns;
    // The cap of 10 ends the loop if the attack should never finish.
    while (TheHero->IsAttacking && columns.size() < 10) {
        columns.push_back(TheHero->CurrentAttackTarget->CurrentCell()->Column);
        TheHero->SetPosition(TheHero->AttackingTargetPos());
        TheHero->OnAttackFinished(nullptr);
        TheHero->HandleAttackState();
    }
    EXPECT_THAT(columns, ElementsAre(1, 1, 3, 3));
    Settle();
    EXPECT_EQ(TheHero->GetPositionXY(), Vec2(0));
}

TEST_F(AttackOrderTest, TheAttackEndsWhenItsLastTargetDiesOrVanishesBetweenTwoBlows) {
    Monster& killed = Spawn(1, 2);
    Monster& destroyed = Spawn(1, 3);
    Begin(*TheHero, {Spawn(1, 1), killed, destroyed});
    TheHero->OnAttackFinished(nullptr);
    killed.InstantKill();
    destroyed.GetNode().Destroy();
    Step();
    TheHero->HandleAttackState();
    EXPECT_TRUE(TheHero->IsIdle);

    // The old list is still set but holds nobody who can be struck, so a fresh start warns once
    // and changes nothing.
    TheHero->StartAttack();
    EXPECT_TRUE(TheHero->IsIdle);
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("no target")));
}

TEST_F(AttackOrderTest, AnAttackThatAHitBreaksOffGoesOnWithTheNextTarget) {
    Monster& second = Spawn(1, 2);
    Begin(*TheHero, {Spawn(1, 1), second});
    TheHero->TakeDamage({.Damage = 1});
    // Long enough for the flinch to end. The attack then resumes by itself, and does not return to
    // the first target.
    RunFor(0.45f);
    EXPECT_TRUE(TheHero->IsAttacking);
    EXPECT_EQ(TheHero->CurrentAttackTarget.Get(), &second);
}

TEST_F(AttackOrderTest, EachKindOfAttackerStopsItsOwnDistanceShort) {
    EXPECT_NEAR(DistanceLeft(Attack(AttackType::Melee, 0, 0), Vec2(0)), 0.5f, 1e-4f);
    EXPECT_NEAR(DistanceLeft(Attack(AttackType::Charge, 4, 1), Vec2(0)), 1, 1e-4f);
    EXPECT_NEAR(DistanceLeft(Attack(AttackType::Melee, 0, 2, "iceFire"), Vec2(0)), 0.2f, 1e-4f);
    // The far side is twelve of the 24 columns away: 3 + 12 = 15.
    EXPECT_NEAR(DistanceLeft(Attack(AttackType::ChargeThrough, 3, 3, "eel"), At(3, 15)->ToMapPos()), 0, 1e-4f);
    // From the innermost ring a charge has no way left to go, so its direction is zero.
    EXPECT_EQ(Attack(AttackType::Charge, 0, 4).MovementDirection(), Vec2(0));
}

TEST_F(AttackOrderTest, AChargeEndsAtTheFirstThingInItsColumn) {
    int blocks = 0;
    Events.AttackTrapBlockedEvent.Subscribe(nullptr, [&] { ++blocks; });
    Spawn(2, 0);
    LayIdleTrap(1, 0);
    // From ring 4 inwards the monster in ring 2 comes before the trap in ring 1. The charge
    // through passes the monsters and is held by the trap alone.
    EXPECT_EQ(Attack(AttackType::Charge, 4, 0).CurrentCellAttackTarget, At(2, 0));
    EXPECT_EQ(Attack(AttackType::ChargeThrough, 5, 0, "eel").CurrentCellAttackTarget, At(1, 0));
    EXPECT_EQ(blocks, 0);

    LayIdleTrap(0, 5);
    // Here a trap is what stops a plain charge, half a unit before its cell, and this one raises
    // the event.
    EXPECT_NEAR(DistanceLeft(Attack(AttackType::Charge, 4, 5), At(0, 5)->ToMapPos()), 0.5f, 1e-4f);
    EXPECT_EQ(blocks, 1);
}

TEST_F(AttackOrderTest, ASalamandersSecondBiteDealsAQuarter) {
    Monster& salamander = Spawn(MonsterRow("salamander"), 0, 0);
    // The hero is listed twice to give two bites: 4, then 4 / 4 = 1.
    Begin(salamander, {TheHero, TheHero});
    EXPECT_EQ(salamander.GetDamage(), 4);
    salamander.OnAttackFinished(TheHero);
    salamander.HandleAttackState();
    EXPECT_EQ(salamander.GetDamage(), 1);
}

TEST_F(AttackOrderTest, OverlappingLandingsLeaveNoSquashBehind) {
    TheHero->PlayAttackLandingAnimation({}, false);
    Step(3);
    TheHero->OnAttackFinished(nullptr);
    // The second landing starts while the first may still be squashing the pivot. Had it taken
    // that scale for the resting one, the pivot would stay deformed.
    TheHero->PlayAttackLandingAnimation({}, false);
    RunFor(0.5f);
    EXPECT_EQ(TheHero->Pivot().LocalScale(), Vec2(1));
}

TEST_F(AttackOrderTest, TheHeroKeepsItsWeaponWhileItIsEquippedAndPassesOverEmptySlots) {
    WeaponData& bow = Wield(WeaponRow("weaponBow", AttackType::Ranged));
    WeaponData& mace = Wield(WeaponRow("weaponMace"));
    // The mace was wielded last and is still among the slots, so it stays although the bow comes
    // first. Once it is gone the first filled slot is taken, and with no filled slot the current
    // weapon is kept.
    TheHero->UpdateEquippedWeapons({nullptr, &bow, &mace});
    EXPECT_EQ(TheHero->GetCurrentWeapon(), &mace);
    TheHero->UpdateEquippedWeapons({nullptr, &bow, nullptr});
    EXPECT_EQ(TheHero->GetCurrentWeapon(), &bow);
    TheHero->UpdateEquippedWeapons({nullptr});
    EXPECT_EQ(TheHero->GetCurrentWeapon(), &bow);
}

}  // namespace
}  // namespace pelrook
