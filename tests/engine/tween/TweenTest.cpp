/*
 * Runs tweens and sequences on simulated frames and compares positions, scales and callbacks with
 * values worked out by hand. Callbacks write words to a journal, whose Take returns them in order,
 * joined by blanks, and empties it, so each check sees only what came since the one before. Most
 * tests share one node, and the duration and delay of a tween decide how far RunFor takes it.
 */
#include "engine/core/Clock.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"
#include "support/Journal.h"

namespace pelrook {
namespace {

class TweenTest : public EngineTest {
protected:
    float X() const { return _node->LocalPosition().x; }
    // Linear, so that the expected positions are in plain proportion to the time passed.
    Tween Slide(float to, float seconds) { return Tweens::LocalMoveX(_node, to, seconds).Eased(Ease::Linear); }

    Ref<Node> _node = Node::Create("Node");
    Journal _journal;
};

TEST(Easing, EveryCurveRunsFromZeroToOneWithoutAJump) {
    for (const Ease ease : EnumValues<Ease>()) {
        // Flash is left out because it need not end at one: with 6 it ends at zero, as checked
        // below.
        if (ease == Ease::Flash) continue;
        const Easing curve{ease};
        for (int i = 0; i < 1000; ++i) {
            ASSERT_NEAR(curve(static_cast<float>(i) / 1000), curve(static_cast<float>(i + 1) / 1000), 0.05f)
                << ToString(ease);
        }
    }
    // A curve made without an ease slows towards its end: 1 - 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(Easing{}(0.5f), 0.75f);
    EXPECT_GT(Easing{Ease::OutBack}(0.7f), 1);
    EXPECT_FLOAT_EQ((Easing{Ease::Flash, 6})(1), 0);
}

TEST_F(TweenTest, ReadsItsStartWhenTheDelayEndsAndRunsOnInactiveNodes) {
    _node->SetActive(false);
    Slide(10, 1)
        .Delayed(0.5f)
        .OnStart(nullptr, _journal.Noting("start"))
        .OnComplete(nullptr, _journal.Noting("complete"))
        .OnKill(nullptr, _journal.Noting("kill"));
    RunFor(0.25f);
    _node->SetLocalX(4);
    RunFor(0.75f);
    // After one second the delay of 0.5 is over and half the slide is done: 4 + (10 - 4) / 2 = 7.
    // A start read at creation, when X was 0, would give 5.
    EXPECT_NEAR(X(), 7, 1e-3f);
    RunFor(0.5f);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(_journal.Take(), "start complete kill");
}

TEST_F(TweenTest, Loops) {
    // After 1.25 seconds the second loop is a quarter done. Restart is at 2.5 again, Yoyo is on
    // its way back at 10 - 2.5, and Incremental goes on from 10 to 12.5.
    const std::tuple<LoopType, float, float> cases[] = {
        {LoopType::Restart, 2.5f, 10}, {LoopType::Yoyo, 7.5f, 0}, {LoopType::Incremental, 12.5f, 20}};
    for (const auto& [type, during, atEnd] : cases) {
        _node->SetLocalX(0);
        Slide(10, 1).Looped(2, type);
        RunFor(1.25f);
        EXPECT_NEAR(X(), during, 1e-3f);
        RunFor(1);
        EXPECT_EQ(X(), atEnd);
    }
}

TEST_F(TweenTest, TurnsPastAFullCircleOnUnscaledTime) {
    Clock::SetTimeScale(0);
    Tweens::RotateBy(_node, -720, 1).Eased(Ease::Linear).Unscaled();
    RunFor(0.6f);
    // 0.6 of -720 is -432, which reads as 288 once two full turns are added. With the time scale
    // at zero, only an unscaled tween gets there.
    EXPECT_NEAR(_node->LocalRotation(), 288, 0.01f);
}

TEST_F(TweenTest, TheNewestOnAPropertyWinsEvenWhenItEndsFirst) {
    Slide(10, 1).OnComplete(nullptr, _journal.Noting("old"));
    Tweens::LocalMoveY(_node, 5, 1);
    RunFor(0.2f);
    // Lasts no time and so ends long before the slide to 10. That one still runs to its completion
    // but no longer writes X, while the move along Y is another property and goes on.
    Slide(-3, 0);
    RunFor(1);
    EXPECT_EQ(_node->LocalPosition(), Vec3(-3, 5, 0));
    EXPECT_EQ(_journal.Take(), "old");
}

// Chaining from a completion is common: the tween that just ended must not overrule its successor.
TEST_F(TweenTest, OneStartedFromACompletionRunsAndTargetsCanBeCompletedOrKilled) {
    Slide(5, 0.5f).OnComplete(nullptr, [&] { Slide(0, 0.5f).OnComplete(nullptr, _journal.Noting("back")); });
    RunFor(0.75f);
    // The successor started at 0.5 seconds and is halfway from 5 back to 0.
    EXPECT_NEAR(X(), 2.5f, 1e-3f);
    RunFor(0.5f);
    EXPECT_EQ(_journal.Take(), "back");

    Slide(5, 1).OnComplete(nullptr, _journal.Noting("done"));
    // Takes effect within the call, with no frame in between.
    Tweens::Complete(_node);
    EXPECT_EQ(_journal.Take(), "done");
    EXPECT_EQ(X(), 5);
    Slide(0, 1).OnComplete(nullptr, _journal.Noting("never")).OnKill(nullptr, _journal.Noting("killed"));
    Step();
    Tweens::Kill(_node);
    EXPECT_FALSE(Tweens::IsTweening(_node));
    RunFor(2);
    EXPECT_EQ(_journal.Take(), "killed");
    // One frame moved the node only a little before the kill, which leaves it where it was.
    EXPECT_GT(X(), 4.5f);
}

TEST_F(TweenTest, ASequenceKeepsItsOwnPaceThroughIntervalsAndInserts) {
    int count = 0;
    Sequence(nullptr)
        .AppendInterval(1)
        .Append(Slide(4, 1))
        .Insert(0, Tweens::Value<int>(nullptr, 0, 10, 1, [&](int value) { count = value; }).Eased(Ease::Linear))
        .AtSpeed(2);
    // At double speed this is 0.5 seconds of the sequence: the inserted count is at half of 10,
    // and the slide waits for the interval to end at 1. After 0.75 real seconds the sequence is at
    // 1.5, halfway through the slide.
    RunFor(0.25f);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(X(), 0);
    RunFor(0.5f);
    EXPECT_NEAR(X(), 2, 1e-3f);
    EXPECT_EQ(count, 10);
}

TEST_F(TweenTest, CompleteIsImmediateAndMayClearItsOwnHandle) {
    Sequence sequence(_node.Get());
    sequence.AppendInterval(1).AppendCallback(_journal.Noting("middle")).Append(Slide(10, 1)).OnComplete(nullptr, [&] {
        // Completing again from inside the completion must not call it twice. Clearing the handle
        // must not destroy the running callback either, as it still uses its captures on the next
        // line.
        sequence.Complete();
        sequence = {};
        _journal.Note("complete");
    });
    sequence.Complete();
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(_journal.Take(), "middle complete");
}

TEST_F(TweenTest, SequencesAppendJoinAndGrowWhileRunning) {
    const Sequence sequence(nullptr);
    sequence.Append(Slide(10, 0.5f))
        .Append(Slide(0, 0.5f))
        .Join(Tweens::Scale(_node, 3, 1))
        .InsertCallback(0.25f, _journal.Noting("early"))
        .AppendCallback([&] { sequence.Append(Slide(-8, 0.5f)); })
        .OnComplete(nullptr, _journal.Noting("complete"));
    RunFor(0.75f);
    EXPECT_NEAR(X(), 5, 1e-3f);
    RunFor(1);
    EXPECT_NEAR(X(), -4, 1e-3f);
    EXPECT_EQ(_node->LocalScale(), Vec2(3));
    EXPECT_EQ(_journal.Take(), "early");
    RunFor(0.25f);
    EXPECT_EQ(_journal.Take(), "complete");
}

TEST_F(TweenTest, ALoopingSequenceRepeatsItsCallbacksAndRewindsToItsStart) {
    const Tween loop = Sequence(nullptr)
                           .Append(Slide(10, 0.5f))
                           .AppendCallback(_journal.Noting("top"))
                           .Append(Slide(4, 0.5f))
                           .Looped(Tween::Forever);
    RunFor(2.25f);
    // A quarter second into the third loop, the first slide is halfway from 0 to 10: the loop
    // starts again from 0, not from the 4 where the last one ended.
    EXPECT_NEAR(X(), 5, 1e-3f);
    EXPECT_EQ(_journal.Take(), "top top");
    loop.Rewind();
    EXPECT_EQ(X(), 0);
}

TEST_F(TweenTest, AnEmptySequenceCompletesAndAKilledOneDoesNot) {
    Sequence(nullptr).OnComplete(nullptr, _journal.Noting("empty"));
    const Sequence killed(nullptr);
    killed.AppendCallback([&] { killed.Kill(); })
        .AppendCallback(_journal.Noting("later"))
        .Append(Slide(10, 0.1f))
        .OnComplete(nullptr, _journal.Noting("complete"))
        .OnKill(nullptr, _journal.Noting("kill"));
    RunFor(0.5f);
    // The kill from the first callback also stops the callback due at the same moment.
    EXPECT_EQ(_journal.Take(), "empty kill");
    EXPECT_EQ(X(), 0);
}

TEST_F(TweenTest, ATweenIsDroppedWithItsTargetAndACallbackWithItsOwner) {
    const Ref<Node> doomed = Node::Create("Doomed");
    Tweens::MoveX(doomed, 1, 0.5f).OnComplete(nullptr, _journal.Noting("dropped"));
    Slide(1, 0.5f).OnComplete(doomed.Get(), _journal.Noting("orphan"));
    Sequence(nullptr).Append(Tweens::MoveY(doomed, 1, 0.5f)).AppendCallback(_journal.Noting("goes-on"));
    // Drops the move along X without its completion. The slide's node lives on, but its callback
    // belonged to the doomed one and is not called. The sequence loses only its child and still
    // reaches its own callback.
    doomed->Destroy();
    RunFor(1);
    EXPECT_EQ(_journal.Take(), "goes-on");
}

TEST_F(TweenTest, PunchesShakesAndJumpsEndWhereTheyShould) {
    const Ref<Node> jumper = Node::Create("Jumper");
    Tweens::PunchScale(_node, 0.3f, 0.5f);
    Tweens::ShakePosition(_node, 0.5f, Vec2(1));
    Tweens::Jump(jumper, {4, 0, 0}, 2, 1, 0.5f);
    RunFor(0.25f);
    EXPECT_NE(_node->LocalPosition(), Vec3(0));
    // Halfway through its single jump, the node is at the full height of 2.
    EXPECT_NEAR(jumper->Position().y, 2, 1e-3f);
    RunFor(0.25f);
    EXPECT_EQ(_node->LocalPosition(), Vec3(0));
    EXPECT_EQ(_node->LocalScale(), Vec2(1));
    EXPECT_EQ(jumper->Position(), Vec3(4, 0, 0));
}

}  // namespace
}  // namespace pelrook
