/*
 * Sends monsters along paths on the ring board and checks where they end and in what state. A path
 * given to MoveToPath runs while Settle or Step lets time pass, and Place then tells ring and
 * column, with "adrift" for a monster still between cells. The later tests check what a hit, a
 * wait or a cast does to the path and to the direction of travel.
 */
#include "support/BoardTest.h"

namespace pelrook {
namespace {

using enum MoveDirection;
using testing::ElementsAre;
using testing::HasSubstr;

using MovementTest = BoardTest;

TEST_F(MovementTest, AWalkerTakesEachCellAsItSetsOutAndPausesAtASkip) {
    Monster& walker = Spawn(4, 0);
    // Center lowers the ring and Left the column, which wraps from 0 to 23. Skip halts the walk
    // with the last Center still queued until ResumeMovementPause.
    walker.MoveToPath({Center, Left, Skip, Center});
    EXPECT_EQ(Place(walker), "3,0 adrift");
    Settle();
    EXPECT_EQ(Place(walker), "3,23");
    EXPECT_THAT(walker.GetDirections(), ElementsAre(Center));

    walker.ResumeMovementPause();
    Settle();
    EXPECT_EQ(Place(walker), "2,23");
    EXPECT_FALSE(walker.HasOngoingMovement() || walker.IsMoving);

    walker.MoveToPath({Skip, Back});
    Settle();
    EXPECT_EQ(Place(walker), "2,23");
}

TEST_F(MovementTest, AWalkPassesOthersAndEndsOnATrap) {
    const Monster& bystander = Spawn(4, 0);
    LayIdleTrap(2, 0);
    Monster& walker = Spawn(5, 0);
    // Four steps would lead to 1,0, but the trap at 2,0 ends the walk after three. Passing through
    // 4,0 must not wipe the bystander from that cell.
    walker.MoveToPath({Center, Center, Center, Center});
    Settle();
    EXPECT_EQ(Place(walker), "2,0");
    EXPECT_EQ(At(4, 0)->OccupiedBy().Get(), &bystander);
}

TEST_F(MovementTest, AHitEndsAWalkUnlessItIsAChargersWayHome) {
    Events.TargetReachedEvent.Subscribe(nullptr, [](Character& walker) { walker.TakeDamage({.Damage = 1}); });
    Monster& walker = Spawn(5, 0);
    walker.MoveToPath({Center, Center});
    Settle();
    EXPECT_EQ(walker.CurrentCell(), At(4, 0));

    // With the handler still in place the charger would also be hurt on arrival, not just by the
    // hit below.
    Events.TargetReachedEvent.Clear();
    Monster& charger = Spawn(4, 6);
    charger.SetPosition({1, 0});
    charger.SetHomeAsTarget();
    Step(5);
    charger.CanReturnsHomeBeInterupted = false;
    charger.TakeDamage({.Damage = 1});
    Settle();
    EXPECT_EQ(Place(charger), "4,6");
}

TEST_F(MovementTest, ARunnerThatIsPutOffItsLineStillArrives) {
    Monster& walker = Spawn(5, 0);
    walker.MoveToPath({Center});
    Step(3);
    walker.SetPosition(walker.GetPositionXY() + Vec2(0.5f, 0));
    Settle();
    EXPECT_EQ(Place(walker), "4,0");
}

TEST_F(MovementTest, AfterAWaitItGoesOnAsBeforeButTurnsBackOnTheInnerRing) {
    Monster& monster = Spawn(2, 0);
    monster.SetWaitingToAttack();
    monster.SetWaitingToAttack();
    // One cancel ends the wait although it was set twice.
    monster.CancelWaitingToAttack();
    EXPECT_TRUE(monster.IsGoingForward());

    monster.SetMovingBackward();
    monster.SetWaitingToCastSpell();
    monster.FSM.OnMessage(CharacterStateMessage::CharacterCastBegin);
    EXPECT_TRUE(monster.IsCasting);
    monster.FSM.OnMessage(CharacterStateMessage::CharacterCastEnd);
    EXPECT_TRUE(monster.IsGoingBackward() && monster.IsIdle);

    Monster& inner = Spawn(0, 0);
    inner.SetWaitingToAttack();
    inner.CancelWaitingToAttack();
    EXPECT_TRUE(inner.IsGoingBackward());
    // The wait is already over, so this second cancel is answered with a warning.
    inner.CancelWaitingToAttack();
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("not currently waiting")));
}

TEST_F(MovementTest, OnlyThoseThatAttackInPassingKeepTheirPathWhileTheyWait) {
    for (const std::string id : {"mushroom", "spider"}) {
        Monster& monster = Spawn(MonsterRow(id), 3, 0);
        monster.MoveToPath({Skip, Left});
        // The wait drops the queued steps of the mushroom, while the spider keeps its own.
        monster.SetWaitingToAttack();
        EXPECT_EQ(monster.HasOngoingMovement(), id == "spider");
    }
}

}  // namespace
}  // namespace pelrook
