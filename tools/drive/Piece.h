// A piece of play: a coroutine of the driver's that stops wherever a frame of the game passes, so that whoever plays
// it decides what happens between frames. The desktop plays a piece to its end on the spot; the page plays on at each
// of the browser's animation frames, from its own frame callback, and shows what was drawn in between. A piece awaits
// another with co_await, and what the other throws comes out of that co_await.
//
//   Piece Driver::WaitCR(float seconds) {
//       co_await StepCR(RoundToInt(seconds / FrameSeconds));
//   }
//
// As with routines (engine/core/Routine.h), pass parameters by value, or by reference to what outlives the piece, such
// as the driver, and never make a capturing lambda a piece.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace pelrook {

class [[nodiscard]] Piece {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Where Advance stopped.
    enum class Stop {
        // A frame of the game has passed.
        Frame,

        // What was drawn is to be shown before play goes on: a page goes back to the browser until its next frame.
        Shown,

        // The piece has ended.
        End,
    };

    // A piece with nothing to play, for what lets no frame pass.
    Piece() = default;
    Piece(Piece&& other) noexcept : _frame(std::exchange(other._frame, nullptr)) {}
    Piece& operator=(Piece other) noexcept;
    ~Piece();

    bool HasEnded() const { return !_frame || _frame.done(); }

    // Plays on to the next stop, and rethrows what the piece threw.
    Stop Advance();

    // Plays on to the next frame to be shown, or to the end, as a page does at each of its animation frames.
    Stop AdvanceToShown();

    // Plays to the end, with nothing between the frames. Inside a piece being played this throws DriveError: a piece
    // awaits another, or the page would stand still until the other ended.
    void Finish();

    bool await_ready() const noexcept { return HasEnded(); }
    void await_suspend(Handle caller) const noexcept;
    void await_resume() const;

private:
    friend struct promise_type;

    explicit Piece(Handle frame) : _frame(frame) {}

    Handle _frame;
};

struct Piece::promise_type {
    // The outermost piece, which Advance plays: it keeps what goes on next and where it stopped.
    promise_type* Root = this;
    std::coroutine_handle<> Next;
    Stop StoppedAt = Stop::End;

    // The piece that awaits this one; none for the outermost.
    Handle Caller;
    std::exception_ptr Failure;

    // Each step from one piece to another goes back through Advance, so that a long run of pieces that end at once
    // adds nothing to the stack.
    struct ReturnToCaller : std::suspend_always {
        void await_suspend(Handle self) const noexcept;
    };

    Piece get_return_object() {
        Next = Handle::from_promise(*this);
        return Piece(Handle::from_promise(*this));
    }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    ReturnToCaller final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() { Failure = std::current_exception(); }
};

// Awaited where a frame of the game has passed.
struct FrameEnd : std::suspend_always {
    void await_suspend(Piece::Handle piece) const noexcept;
};

// Awaited once a frame has been drawn, to have it shown; it waits for the page's next animation frame, and for
// nothing on the desktop.
struct FrameShown : std::suspend_always {
    void await_suspend(Piece::Handle piece) const noexcept;
};

}  // namespace pelrook
