// Routines: coroutines that read top to bottom and wait between their steps.
//
//   Routine Bomb::ExplodeCR(int damage) {
//       co_await Seconds(0.4f);
//       co_await FlashCR();
//   }
//
// Pass parameters by value, and never make a capturing lambda a coroutine. g++ 12 destroys a lambda's by-value captures
// twice when the lambda is written inside a `co_await` expression: name the tween or routine first, then await it.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Callback.h"

namespace pelrook {

struct RunningRoutine;

// A routine's body. Nothing of it runs until it is started, or awaited by another routine.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct promise_type {
        RunningRoutine* Runner = nullptr;
        std::coroutine_handle<> Caller = std::noop_coroutine();
        std::exception_ptr Failure;

        struct ReturnToCaller : std::suspend_always {
            std::coroutine_handle<> await_suspend(Frame self) const noexcept { return self.promise().Caller; }
        };

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() const { return {}; }
        ReturnToCaller final_suspend() const noexcept { return {}; }
        void return_void() const {}
        void unhandled_exception() { Failure = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, nullptr)) {}
    ~Routine() {
        if (_frame) _frame.destroy();
    }

    bool await_ready() const { return false; }
    Frame await_suspend(Frame caller) const;
    void await_resume() const;

private:
    friend struct RunningRoutine;

    explicit Routine(Frame frame) : _frame(frame) {}

    Frame _frame;
};

// What a routine waits for; made by the functions below.
class [[nodiscard]] Wait {
public:
    enum class Kind { GameTime, RealTime, EndOfFrame, Condition };

    explicit Wait(Kind kind, double deadline = 0) : _kind(kind), _deadline(deadline) {}
    explicit Wait(std::function<bool()> condition) : _kind(Kind::Condition), _condition(std::move(condition)) {}

    bool await_ready() const { return _condition && _condition(); }
    void await_suspend(Routine::Frame waiter) const;
    void await_resume() const {}

private:
    friend struct RunningRoutine;

    Kind _kind;
    double _deadline = 0;
    std::function<bool()> _condition;
};

// Timed waits last until the next frame at least, even for 0 seconds.
Wait Seconds(float seconds);
Wait RealSeconds(float seconds);
Wait NextFrame();

// Goes on after this frame's updates, tweens and layout.
Wait EndOfFrame();

// Goes on at once if the condition holds, else in the first frame in which it does.
template <class Condition>
Wait Until(Condition condition) {
    static_assert(std::is_trivially_destructible_v<Condition>, "capture by reference: the routine outlives its wait");
    return Wait(std::move(condition));
}

// A started routine. Dropping the handle does not stop it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RunningRoutine> routine) : _routine(std::move(routine)) {}

    bool IsRunning() const;

    // A routine that stops itself runs on to its next wait.
    void Stop() const;

    // Waits until it has ended or been stopped.
    Wait operator co_await() const;

private:
    std::weak_ptr<RunningRoutine> _routine;
};

namespace Routines {

// Runs the routine up to its first wait, and on from there while the owner, if there is one, lives. An exception ends
// that routine alone, and goes to `onError` or else to the log.
RoutineHandle Start(const Tracked* owner, Routine routine, Callback<const std::string&> onError = {});

void StopAll(const Tracked* owner);

// For the main loop.
void ResumeDue();
void ResumeAtEndOfFrame();
void Reset();

}  // namespace Routines
}  // namespace pelrook
