/*
 * Runs coroutines over the game's frames. Start puts a routine on the shared list and runs it at
 * once to its first wait; each wait records itself and its frame in the RunningRoutine, and the
 * two resume passes later step whatever is due. A routine ends when it finishes, fails, is stopped
 * or loses its owner, and leaves the list at the end of a pass or on Reset.
 */
#include "engine/core/Routine.h"

#include <optional>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace pelrook {

// A started routine together with the routines that it is awaiting.
struct RunningRoutine {
    std::optional<Routine> Body;
    Ref<const Tracked> Owner;
    Callback<const std::string&> OnError;

    std::coroutine_handle<> Innermost;
    // Null only until the first wait.
    const Wait* Waiting = nullptr;  // Lives in the innermost frame.
    int WaitingSinceFrame = 0;
    bool IsExecuting = false;
    bool IsStopped = false;

    // Innermost is read from Body, so Body must stay declared before it.
    RunningRoutine(const Tracked* owner, Routine body, Callback<const std::string&> onError)
        : Body(std::move(body)), Owner(owner), OnError(std::move(onError)), Innermost(Body->_frame) {
        Body->_frame.promise().Runner = this;
    }

    // A routine started with a null owner passes too, since a handle that was never set is not
    // dead.
    bool IsRunning() const { return !IsStopped && !Owner.IsDead(); }

    bool IsDue(bool atEndOfFrame) const {
        if (Waiting->_kind == Wait::Kind::EndOfFrame) return atEndOfFrame;
        // Timed and condition waits never end in the frame they began, even when their deadline
        // has passed. An end-of-frame wait, tested above, may.
        if (atEndOfFrame || WaitingSinceFrame == Clock::FrameCount()) return false;
        if (Waiting->_kind == Wait::Kind::Condition) return Waiting->_condition();
        const double now = Waiting->_kind == Wait::Kind::GameTime ? Clock::GameTime() : Clock::RealTime();
        return now + Clock::Tolerance >= Waiting->_deadline;
    }

    void Step(bool atEndOfFrame) {
        std::optional<std::string> failure;
        IsExecuting = true;
        try {
            // IsRunning is asked after IsDue because a condition is outside code that may stop the
            // routine or destroy its owner.
            if (!Waiting || (IsDue(atEndOfFrame) && IsRunning())) Innermost.resume();
            if (Body->_frame.done()) {
                IsStopped = true;
                // Rethrows what the finished body threw, so that the catch below turns it into a
                // failure.
                Body->await_resume();
            }
        } catch (const std::exception& error) {
            IsStopped = true;
            failure = error.what();
        }
        IsExecuting = false;
        // Done only after the coroutine has returned control, and before the report, so the error
        // handler runs with the frame already gone.
        if (IsStopped) Body.reset();
        if (failure) Report(*failure);
    }

    void Report(const std::string& failure) const {
        if (OnError) {
            Log::Guard("Routine error handler", [&] { OnError(failure); });
        } else {
            Log::Error("Routine: {}", failure);
        }
    }

    void Stop() {
        IsStopped = true;
        // A routine that stops itself is still running in its frame; Step destroys the frame
        // afterwards.
        if (!IsExecuting) Body.reset();
    }
};

namespace {

std::vector<std::shared_ptr<RunningRoutine>> running;

void Resume(bool atEndOfFrame) {
    // The count is fixed first: routines started during the pass join the end of the list and wait
    // for the next pass. They may reallocate the list, but the reference below is to the routine
    // itself, not to its slot.
    for (size_t i = 0, count = running.size(); i < count; ++i) {
        RunningRoutine& routine = *running[i];
        if (routine.IsRunning()) routine.Step(atEndOfFrame);
    }
    std::erase_if(running, [](const auto& routine) { return !routine->IsRunning(); });
}

}  // namespace

Routine::Frame Routine::await_suspend(Frame caller) const {
    // Hands the runner down, so that a wait at any depth finds the routine it suspends. Returning
    // the frame starts the awaited routine at once.
    _frame.promise().Runner = caller.promise().Runner;
    _frame.promise().Caller = caller;
    return _frame;
}

void Routine::await_resume() const {
    if (_frame.promise().Failure) std::rethrow_exception(_frame.promise().Failure);
}

void Wait::await_suspend(Routine::Frame waiter) const {
    RunningRoutine& runner = *waiter.promise().Runner;
    runner.Innermost = waiter;
    runner.Waiting = this;
    runner.WaitingSinceFrame = Clock::FrameCount();
}

Wait Seconds(float seconds) {
    return Wait(Wait::Kind::GameTime, Clock::GameTime() + seconds);
}
Wait RealSeconds(float seconds) {
    return Wait(Wait::Kind::RealTime, Clock::RealTime() + seconds);
}
Wait NextFrame() {
    // A deadline of now is enough, since IsDue refuses the frame in which the wait began.
    return RealSeconds(0);
}
Wait EndOfFrame() {
    return Wait(Wait::Kind::EndOfFrame);
}

bool RoutineHandle::IsRunning() const {
    const auto routine = _routine.lock();
    return routine && routine->IsRunning();
}

void RoutineHandle::Stop() const {
    if (const auto routine = _routine.lock()) routine->Stop();
}

Wait RoutineHandle::operator co_await() const {
    // Ends the wait however the other routine ended; its failure is not passed on to the one
    // waiting.
    return Wait([handle = *this] { return !handle.IsRunning(); });
}

RoutineHandle Routines::Start(const Tracked* owner, Routine routine, Callback<const std::string&> onError) {
    const auto started = std::make_shared<RunningRoutine>(owner, std::move(routine), std::move(onError));
    // Listed before its first step, so a StopAll called from within that step finds it.
    running.push_back(started);
    started->Step(false);
    return RoutineHandle(started);
}

void Routines::StopAll(const Tracked* owner) {
    for (size_t i = 0; i < running.size(); ++i) {
        // Only stops and removes nothing, so it can be called while Resume is looping over the
        // list.
        if (running[i]->Owner == owner) running[i]->Stop();
    }
}

void Routines::ResumeDue() {
    Resume(false);
}

void Routines::ResumeAtEndOfFrame() {
    Resume(true);
}

void Routines::Reset() {
    // The list is emptied before the frames are destroyed, so destructors that call back in here
    // find an empty list, not one half cleared.
    std::exchange(running, {}).clear();
}

}  // namespace pelrook
