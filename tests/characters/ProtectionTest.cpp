/*
 * Checks the ways in which a character avoids harm: shields that a long enough combo breaks,
 * teleports, guards that go up by round, dives, and the statuses that lie over them.
 * SpawnProtected puts a protection on an ordinary monster row, and Strike then gives the damage
 * that got through for a given combo. Walk makes a monster finish one move, which is what the
 * guard and dive tests count by.
 */
#include "characters/visual/CharacterVisual.h"
#include "engine/physics/Collider.h"
#include "support/BoardTest.h"

namespace pelrook {
namespace {

class ProtectionTest : public BoardTest {
protected:
    // The meaning of param depends on the type: the combo needed to get through for the combo
    // types, the number of rounds between guards for Block. The column is fixed at 3, so monsters
    // spawned in one test need different rings.
    Monster& SpawnProtected(ProtectionType type, int param, int layer = 2, const std::string& id = "rock") {
        MonsterConfig row = MonsterRow(id);
        row.ProtectionType = type;
        row.ProtectionParamInt1 = param;
        return Spawn(row, layer, 3);
    }

    void Walk(Monster& monster, MoveDirection step) {
        monster.MoveToPath({step});
        Settle();
    }
};

TEST_F(ProtectionTest, AShieldHoldsUntilTheComboIsLongEnough) {
    Monster& shielded = SpawnProtected(ProtectionType::Combos, 2);
    // With a requirement of 2, a combo of 1 does no damage and a combo of 2 does all 5.
    EXPECT_EQ(Strike(shielded, 5, 1), 0);
    EXPECT_EQ(shielded.Visual().CurrentAnim(), "Static");
    EXPECT_EQ(Strike(shielded, 5, 2), 5);

    Monster& knight = SpawnProtected(ProtectionType::CombosMelee, 3, 3);
    EXPECT_EQ(Strike(knight, 5), 0);
    // CombosMelee bars melee blows alone, so the same strike from a bow lands in full.
    Wield(WeaponRow("weaponBow", AttackType::Ranged));
    EXPECT_EQ(Strike(knight, 5), 5);

    Monster& guarding = Spawn(4, 3);
    guarding.SetBlockingTurn(0);
    EXPECT_EQ(Strike(guarding, 5, 1), 0);
    EXPECT_EQ(Strike(guarding, 5, 2), 5);
}

TEST_F(ProtectionTest, AGhostFleesEveryOtherBlowAndKeepsTryingWhileItsWayIsBarred) {
    Monster& ghost = SpawnProtected(ProtectionType::Teleport, 0, 2, "ghost");
    int dodges = 0;
    Events.DodgedEvent.Subscribe(nullptr, [&] { ++dodges; });
    // The 0.6 seconds let a teleport finish before the place is read.
    const auto swing = [&] {
        ghost.OnIncomingAttack(*TheHero, 0);
        RunFor(0.6f);
        return Place(ghost);
    };
    EXPECT_EQ(swing(), "2,3");
    // The first blow leaves it in place and the second sends it to the far side: 12 of the 24
    // columns on, from 3 to 15, in the same ring.
    EXPECT_EQ(swing(), "2,15");
    EXPECT_TRUE(ghost.HasTeleported());
    EXPECT_EQ(ghost.Visual().GetColor(), Color::White);

    Monster& obstacle = Spawn(2, 3);
    EXPECT_EQ(swing(), "2,15");
    // A barred flight is not used up: the ghost tries again at each blow, so it gets away at the
    // first one after the obstacle is gone. The barred tries raise no DodgedEvent, hence 2 dodges
    // in all.
    EXPECT_EQ(swing(), "2,15");
    obstacle.InstantKill();
    EXPECT_EQ(swing(), "2,3");
    EXPECT_EQ(dodges, 2);
}

TEST_F(ProtectionTest, APhantomFleesShortCombosAndTheRightWeaponFollowsIt) {
    WeaponConfig axe = WeaponRow("weaponDoubleAxe");
    axe.CanCounterGhost = true;
    Wield(axe);
    Monster& phantom = SpawnProtected(ProtectionType::CombosTeleport, 1, 2, "kingPhantom");
    EXPECT_EQ(Strike(phantom, 5, 1), 5);
    EXPECT_FALSE(TheHero->HasPendingAliveTargets());
    EXPECT_EQ(Strike(phantom, 5, 0), 0);
    EXPECT_EQ(phantom.CurrentCell(), At(2, 15));
    // CanCounterGhost keeps the phantom as a target of the hero after its flight; a blow that
    // landed left none pending.
    EXPECT_TRUE(TheHero->HasPendingAliveTargets());
}

TEST_F(ProtectionTest, APhantomBumpedByAPushedMonsterTakesTheHerosNextComboBlowInFull) {
    WeaponConfig row = WeaponRow();
    row.PushDirection = PushDirection::Back;
    row.PushForce = 2;
    Wield(row);
    Monster& phantom = SpawnProtected(ProtectionType::CombosTeleport, 1, 3, "kingPhantom");
    Monster& pushed = Spawn(1, 3);
    // A force of 2 carries the pushed monster from ring 1 to 2 and then into the phantom on ring
    // 3. The bump must neither hurt the phantom nor leave it marked as teleporting, or the next
    // blow would not count in full.
    Strike(pushed, 10);
    Settle();
    EXPECT_EQ(phantom.HP(), 100);
    EXPECT_FALSE(phantom.IsComboTeleporting);

    EXPECT_EQ(Strike(phantom, 5, 1), 5);
    Settle();
    EXPECT_EQ(Place(phantom), "5,3");
}

TEST_F(ProtectionTest, AGuardGoesUpOnceInEachPeriodButNotNextToTheHero) {
    // A period of 3 puts the guard up in rounds 3 and 6 of 7, and on ring 0 even a period of 1
    // gives none. Naming std::tuple in the first entry fixes the element type for the braced ones.
    for (const auto& [period, layer, expected] : {std::tuple(1, 2, "XXXXXXX"), {3, 3, "--X--X-"}, {1, 0, "-------"}}) {
        Monster& rock = SpawnProtected(ProtectionType::Block, period, layer);
        std::string guards;
        for (int round = 1; round <= 7; ++round) {
            rock.StartRound(round);
            Walk(rock, MoveDirection::Left);
            guards += rock.IsStatusBlocking() ? 'X' : '-';
        }
        EXPECT_EQ(guards, expected);
    }
}

TEST_F(ProtectionTest, ADiverSpendsEveryOtherTurnOutOfReachButNeverOnTheInnerRing) {
    Monster& diver = SpawnProtected(ProtectionType::Underwater, 0, 4, "fishman");
    std::string dives;
    for (int move = 0; move < 5; ++move) {
        // Four steps inward go from ring 4 to 0, then one goes sideways along ring 0. By turns the
        // fifth move would be a dive, but on the inner ring the diver stays up.
        Walk(diver, move < 4 ? MoveDirection::Center : MoveDirection::Left);
        dives += diver.IsUnderwater() ? 'X' : '-';
        EXPECT_NE(diver.Visual().Collider().IsEnabled(), diver.IsUnderwater());
        EXPECT_EQ(diver.Visual().CurrentAnim(), diver.IsUnderwater() ? "IdleUnderwater" : "Idle");
        EXPECT_EQ(diver.Pivot().LocalScale(), Vec2(1));
    }
    EXPECT_EQ(dives, "X-X--");
}

TEST_F(ProtectionTest, ANewStatusReplacesTheOldWithoutCleaningUpAndAnyRemoverEndsIt) {
    std::vector<std::string> changes;
    Events.CharacterStatusChangedEvent.Subscribe(nullptr, [&](Character&, CharacterStatusType status, bool added) {
        changes.push_back((added ? "+" : "-") + ToString(status));
    });
    TheHero->SetFrozenTurn(1);
    TheHero->SetFrozenTurn(3);
    // The second freeze replaces the first, so 3 turns less this round leave 2. It raises no
    // second "+Frozen".
    TheHero->StartRound(1);
    EXPECT_EQ(TheHero->GetStatusTurnRemaining(), 2);

    TheHero->SetStunTurn(1);
    EXPECT_NE(TheHero->Visual().GetColor(), Color::White);
    // Unfreeze ends the stun too, but reports the status it is named after: the changes hold
    // "-Frozen" and no "-Stun".
    TheHero->Unfreeze();
    EXPECT_FALSE(TheHero->IsStun());
    EXPECT_EQ(TheHero->Visual().GetColor(), Color::White);
    EXPECT_EQ(TheHero->Visual().CurrentAnim(), "Idle");
    EXPECT_THAT(changes, testing::ElementsAre("+Frozen", "+Stun", "-Frozen"));
}

}  // namespace
}  // namespace pelrook
