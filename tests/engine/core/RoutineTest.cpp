/*
 * Checks when a coroutine started by Routines::Start resumes and what ends it early. The fixture's
 * coroutines write words into _journal, and the tests advance frames with Step or RunFor and
 * compare what Take returns. Take also empties the journal, so an expectation covers only the
 * frames since the one before.
 */
#include "engine/core/Routine.h"

#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"
#include "support/Journal.h"

namespace pelrook {
namespace {

class RoutineTest : public EngineTest {
protected:
    Routine WaitsCR() {
        _journal.Note("begin");
        co_await EndOfFrame();
        _journal.Note("end-of-frame");
        co_await Seconds(0);
        _journal.Note("zero");
        co_await NestedCR(0.4f);
        co_await Until([this] { return _isOpen; });
        _journal.Note("open");
    }

    Routine NestedCR(float seconds) {
        co_await Seconds(seconds);
        _journal.Note("nested");
    }

    Routine AwaitsNestedCR() {
        co_await NestedCR(1);
        _journal.Note("outer");
    }

    Routine RealCR() {
        co_await RealSeconds(0.4f);
        _journal.Note("real");
    }

    Routine StopsItselfCR() {
        // This wait lets Start return and _handle be assigned first; without it the body would run
        // inside Start, with _handle still empty.
        co_await NextFrame();
        _handle.Stop();
        _journal.Note("after-stop");
        co_await NextFrame();
        _journal.Note("after-wait");
    }

    Routine FailsCR() {
        co_await NextFrame();
        // An empty Ref throws when it is dereferenced, and the exception passes through the
        // co_await in CallsFailingCR, so that one stops there too.
        Ref<Node>()->Destroy();
    }

    Routine CallsFailingCR() {
        co_await FailsCR();
        _journal.Note("unreachable");
    }

    Routine AwaitsCR(Tween tween) {
        co_await tween;
        _journal.Note("tween");
    }

    Journal _journal;
    RoutineHandle _handle;
    bool _isOpen = false;
};

TEST_F(RoutineTest, RunsAtOnceAndThenWaitByWait) {
    const RoutineHandle handle = Routines::Start(nullptr, WaitsCR());
    EXPECT_EQ(_journal.Take(), "begin");
    Step();
    EXPECT_EQ(_journal.Take(), "end-of-frame");
    // The first of these 24 frames resumes Seconds(0) and starts the wait of 0.4 s, which takes 24
    // frames at 60 a second; 23 of them pass here, so the next Step ends it.
    Step(24);
    EXPECT_EQ(_journal.Take(), "zero");
    Step();
    EXPECT_EQ(_journal.Take(), "nested");
    _isOpen = true;
    Step();
    EXPECT_EQ(_journal.Take(), "open");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, OnlyRealWaitsIgnoreTheTimeScale) {
    Clock::SetTimeScale(0);
    Routines::Start(nullptr, NestedCR(0.4f));
    Routines::Start(nullptr, RealCR());
    RunFor(1);
    EXPECT_EQ(_journal.Take(), "real");
}

TEST_F(RoutineTest, OneThatStopsItselfRunsOnToItsNextWait) {
    _handle = Routines::Start(nullptr, StopsItselfCR());
    Step(3);
    EXPECT_EQ(_journal.Take(), "after-stop");
}

TEST_F(RoutineTest, StoppingOneEndsTheRoutineThatItAwaits) {
    const RoutineHandle handle = Routines::Start(nullptr, AwaitsNestedCR());
    RunFor(0.5f);
    handle.Stop();
    RunFor(1);
    EXPECT_EQ(_journal.Take(), "");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, EndsWithItsHostButNotWhenTheHostIsMerelyDisabled) {
    const auto host = [this](float seconds) {
        Ref<Component> component = Node::Create("Host")->Add<Component>();
        component->StartRoutine(NestedCR(seconds));
        return component;
    };
    host(0.1f)->GetNode().Destroy();
    const Ref<Component> deactivated = host(0.1f);
    deactivated->SetActive(false);
    deactivated->SetActive(true);
    // This wait of 0.5 s is still running after the first 0.3 s and over after 0.6 s, while the
    // two of 0.1 s would have shown in the first check had they lived.
    host(0.5f)->SetEnabled(false);
    RunFor(0.3f);
    EXPECT_EQ(_journal.Take(), "");
    RunFor(0.3f);
    EXPECT_EQ(_journal.Take(), "nested");
}

TEST_F(RoutineTest, AnErrorEndsThatRoutineAlone) {
    Routines::Start(nullptr, CallsFailingCR());
    // This one has a handler, which takes its error, so TakeErrors holds just the error of the
    // first.
    Routines::Start(nullptr, CallsFailingCR(), {nullptr, _journal.Noting("handled")});
    Routines::Start(nullptr, NestedCR(0));
    Step(2);
    EXPECT_EQ(_journal.Take(), "handled nested");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("missing or destroyed Node")));
}

TEST_F(RoutineTest, WaitingForATweenEndsWhenItCompletesOrIsKilled) {
    const Ref<Node> node = Node::Create("Node");
    // The tween is a handle: the copy in AwaitsCR sees the Kill made through this one, long before
    // the 9 s are over.
    const Tween killed = Tweens::MoveX(node, 1, 9);
    Routines::Start(nullptr, AwaitsCR(killed));
    Routines::Start(nullptr, AwaitsCR(Tweens::MoveY(node, 1, 0.1f)));
    RunFor(0.2f);
    EXPECT_EQ(_journal.Take(), "tween");
    killed.Kill();
    Step();
    EXPECT_EQ(_journal.Take(), "tween");
}

}  // namespace
}  // namespace pelrook
