/*
 * Strikes monsters with weapons that push and checks where everyone involved ends up, what the
 * collisions cost and what becomes of an attack in waiting. Push builds a weapon row with the
 * direction and force, gives it to the hero, strikes once and lets the movement settle, so a test
 * can read places and HP right after it. Positions are ring and column; Back leads outward and
 * Center inward.
 */
#include "support/BoardTest.h"

namespace pelrook {
namespace {

using enum PushDirection;
using testing::ElementsAre;

class PushBackTest : public BoardTest {
protected:
    // The weapon stays in the hero's hands afterwards, so a later Strike in the same test would
    // push in the same way.
    void Push(Character& target, PushDirection direction, int force, int damage = 1, const char* powerId = "") {
        WeaponConfig row = WeaponRow();
        row.PushDirection = direction;
        row.PushForce = force;
        row.PowerId1 = powerId;
        Wield(row);
        Strike(target, damage);
        Settle();
    }

    // The monster starts out already waiting to attack, so its aim is set before the push changes
    // its place.
    Monster& SpawnWaiting(AttackType type, int layer, int column, const std::string& id = "mushroom") {
        MonsterConfig row = MonsterRow(id);
        row.AttackType = type;
        Monster& monster = Spawn(row, layer, column);
        monster.SetWaitingToAttack();
        return monster;
    }
};

TEST_F(PushBackTest, GoesAsFarAsTheForceAndTheBoardAllow) {
    const struct {
        int Layer;
        PushDirection Direction;
        int Force;
        const char* End;
    } cases[] = {{1, Back, 2, "3,0"},  {4, Back, 2, "5,0"},  {5, Back, 2, "5,1"}, {1, Center, 3, "0,0"},
                 {2, Left, 2, "2,22"}, {2, Right, 1, "2,1"}, {2, None, 2, "2,0"}, {2, Back, 0, "2,0"}};
    // A push stops at ring 0 inward. Outward it stops at ring 5, except that a monster already on
    // the rim slides one column: 5,0 ends at 5,1. Left from column 0 wraps, so force 2 ends at 22.
    for (const auto& each : cases) {
        Monster& monster = Spawn(each.Layer, 0);
        Push(monster, each.Direction, each.Force);
        EXPECT_EQ(Place(monster), each.End) << ToString(each.Direction) << " from ring " << each.Layer;
        EXPECT_FLOAT_EQ(monster.GetPosition().z, GridCircle::GetPositionZ(monster.GetPositionXY()));
        // The next case spawns in the same column, so this monster has to leave the board first.
        monster.InstantKill();
    }
}

TEST_F(PushBackTest, ARandomPushNeverLeavesTheBoard) {
    for (int i = 0; i < 12; ++i) {
        // The start alternates between ring 0 and the outermost ring, the two places where a push
        // can run out of board.
        Monster& monster = Spawn(i % 2 * GridCircle::LastLayer, 0);
        Push(monster, Any, 3);
        EXPECT_THAT(Place(monster), testing::MatchesRegex("[0-5],[0-9]+"));
        monster.InstantKill();
    }
}

TEST_F(PushBackTest, ABreathBlowsItsVictimAside) {
    Monster& monster = Spawn(2, 5);
    monster.TakeDamage({.Damage = 1, .Type = AttackType::Area});
    Settle();
    EXPECT_THAT(Place(monster), testing::AnyOf("2,4", "2,6"));
}

TEST_F(PushBackTest, ACollisionHurtsAndShovesTheWholeRow) {
    Monster& pushed = Spawn(1, 3);
    Monster& second = Spawn(3, 3);
    Monster& third = Spawn(4, 3);
    Monster& onTheRim = Spawn(5, 3);
    std::vector<std::string> arrivals;
    Events.PushedBackEvent.Subscribe(nullptr,
                                     [&](Character& each) { arrivals.push_back(each.CurrentCell()->ToString()); });

    // The pushed monster goes from ring 1 to 3 and moves the others on by one cell each; the last
    // is on the rim and slides to column 4. The damage of 7 is passed on by halves, rounded up: 4,
    // 2 and 1.
    Push(pushed, Back, 3, 7);
    EXPECT_THAT((std::array{Place(pushed), Place(second), Place(third), Place(onTheRim)}),
                ElementsAre("3,3", "4,3", "5,3", "5,4"));
    EXPECT_THAT((std::array{pushed.HP(), second.HP(), third.HP(), onTheRim.HP()}), ElementsAre(93, 96, 98, 99));
    EXPECT_EQ(arrivals.size(), 4u);
}

TEST_F(PushBackTest, ASidewaysCollisionCarriesOnAcrossTheSeamAndAKillClearsTheWay) {
    Monster& pushed = Spawn(2, 0);
    Monster& shoved = Spawn(2, 23);
    Push(pushed, Left, 1);
    EXPECT_EQ(Place(shoved), "2,22");

    // This leaves at most 10 HP, less than the half of 40 that the next collision deals. The
    // victim dies and the pushed monster takes its cell at 2,22.
    Push(shoved, None, 0, 90);
    Push(pushed, Left, 1, 40);
    EXPECT_EQ(Place(shoved), "off");
    EXPECT_EQ(Place(pushed), "2,22");
}

TEST_F(PushBackTest, AllPushedBackTogetherStepOutwardWithoutRunningIntoOneAnother) {
    std::vector<Ref<Character>> crowd;
    for (const auto& [layer, column] : {std::pair{1, 5}, {2, 5}, {3, 5}, {5, 8}, {5, 9}, {2, 6}}) {
        crowd.emplace_back(Spawn(layer, column));
    }
    Strike(*crowd[0], 8);
    Settle();
    // Three of them stand in a row and two side by side on the rim, so one moved before its
    // neighbour has gone would collide. The HP show that none did: just the 8 struck beforehand
    // are missing.
    Character::PushAllBack(crowd, 1);
    Settle();

    std::vector<std::string> places;
    places.reserve(crowd.size());
    for (const Ref<Character>& each : crowd) places.push_back(fmt::format("{} {}", Place(*each), each->HP()));
    EXPECT_THAT(places, ElementsAre("2,5 92", "3,5 100", "4,5 100", "5,9 100", "5,10 100", "3,6 100"));
}

TEST_F(PushBackTest, OneThatIsShrinkingAwayIsNotHitAgain) {
    Monster& dying = Spawn(2, 3);
    Monster& pushed = Spawn(1, 3);
    // It still stands on 2,3 when the other arrives, yet takes no collision damage and does not
    // bar the cell.
    dying.ScaleToHideAndKill();
    Push(pushed, Back, 1, 10);
    EXPECT_EQ(dying.HP(), 100);
    EXPECT_EQ(Place(pushed), "2,3");
}

TEST_F(PushBackTest, AChestOnlyRocksAndThrowsBackWhoeverIsPushedIntoIt) {
    Monster& chest = Spawn(MonsterRow("chest"), 3, 3);
    Monster& pushed = Spawn(1, 3);
    Push(chest, Back, 2);
    // It gets to ring 2, meets the chest on ring 3 and is thrown back to where it started.
    Push(pushed, Back, 2);
    EXPECT_EQ(Place(chest), "3,3");
    EXPECT_EQ(Place(pushed), "1,3");
}

TEST_F(PushBackTest, AWaitingAttackerCarriesItsAimAlong) {
    Monster& brawler = SpawnWaiting(AttackType::Melee, 0, 10);
    EXPECT_TRUE(brawler.IsTargetingHero());
    // The brawler moves out to ring 1 and its aim moves with it, from the hero to the cell 0,10
    // that it has just left.
    Push(brawler, Back, 1);
    EXPECT_EQ(brawler.CurrentCellAttackTarget, At(0, 10));
    EXPECT_FALSE(brawler.IsTargetingHero());

    Monster& drawnIn = SpawnWaiting(AttackType::Ranged, 3, 6);
    // Drawn straight in from 3,6 to 1,6, it aims at the same ring 12 columns on, across the
    // centre, and is not stunned.
    Push(drawnIn, Center, 2);
    EXPECT_EQ(drawnIn.CurrentCellAttackTarget, At(1, 18));
    EXPECT_FALSE(drawnIn.IsStun());

    Monster& shooter = SpawnWaiting(AttackType::Ranged, 1, 23);
    // The sideways push crosses the seam from column 23 to 0. The aim lands on 1,2, and the
    // shooter is stunned.
    Push(shooter, Right, 1);
    EXPECT_EQ(shooter.CurrentCellAttackTarget, At(1, 2));
    EXPECT_TRUE(shooter.IsStun());

    Monster& dragon = SpawnWaiting(AttackType::Area, 2, 15, "dragon");
    Push(dragon, Left, 1);
    EXPECT_EQ(dragon.CurrentCellAttackTarget, nullptr);
    EXPECT_TRUE(dragon.IsStun());
}

TEST_F(PushBackTest, AnAttackIsCancelledForALeechOutOfReachAndByAWeaponsPower) {
    Monster& leech = SpawnWaiting(AttackType::Melee, 0, 3, "leech");
    // A step along ring 0 keeps the leech in reach and waiting; the push out to ring 1 cancels its
    // attack and turns it back.
    Push(leech, Left, 1);
    EXPECT_TRUE(leech.IsWaitingToAttack());
    Push(leech, Back, 1);
    EXPECT_TRUE(leech.IsGoingBackward());

    Monster& spider = SpawnWaiting(AttackType::Melee, 3, 9, "spider");
    // There is no push here, so it is the power alone that ends the wait.
    Push(spider, None, 0, 1, "cancel");
    EXPECT_TRUE(spider.IsGoingForward());
}

}  // namespace
}  // namespace pelrook
