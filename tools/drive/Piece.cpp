/*
 * Plays nested coroutines from the one loop in Advance. A coroutine that awaits, stops or ends
 * resumes nobody itself: it leaves the handle to go on with in the promise of the outermost piece,
 * which it reaches through Root. A stop at a frame also sets StoppedAt there, and that ends the
 * loop until the next call.
 */
#include "drive/Piece.h"

#include "drive/Driver.h"

namespace pelrook {
namespace {

// How many calls of Advance are under way on this thread.
thread_local int advancing = 0;

void StopAt(Piece::Handle piece, Piece::Stop stop) {
    Piece::promise_type& root = *piece.promise().Root;
    root.Next = piece;
    root.StoppedAt = stop;
}

}  // namespace

Piece& Piece::operator=(Piece other) noexcept {
    // The old frame leaves with the parameter, whose destructor destroys it.
    std::swap(_frame, other._frame);
    return *this;
}

// A piece destroyed where it stopped destroys the pieces that it awaits with it, as they live in its frame.
Piece::~Piece() {
    if (_frame) _frame.destroy();
}

Piece::Stop Piece::Advance() {
    if (!_frame) return Stop::End;
    promise_type& root = _frame.promise();
    // Clears the stop of the last call, without which the loop below would resume nothing.
    root.StoppedAt = Stop::End;
    ++advancing;
    struct Leaving {
        ~Leaving() { --advancing; }
    } leaving;
    while (root.StoppedAt == Stop::End && root.Next) std::exchange(root.Next, nullptr).resume();
    if (_frame.done() && root.Failure) std::rethrow_exception(root.Failure);
    return _frame.done() ? Stop::End : root.StoppedAt;
}

Piece::Stop Piece::AdvanceToShown() {
    Stop stop = Stop::Frame;
    while (stop == Stop::Frame) stop = Advance();
    return stop;
}

void Piece::Finish() {
    if (advancing > 0) throw DriveError("A piece of play ran another to its end, where it has to await it");
    while (Advance() != Stop::End) {
    }
}

void Piece::await_suspend(Handle caller) const noexcept {
    promise_type& piece = _frame.promise();
    // The caller's Root is already the outermost piece, so one copy is right at any depth.
    piece.Root = caller.promise().Root;
    piece.Caller = caller;
    piece.Root->Next = _frame;
}

void Piece::await_resume() const {
    // Runs within the awaiting coroutine, which can therefore catch the failure around its
    // co_await.
    if (_frame && _frame.promise().Failure) std::rethrow_exception(_frame.promise().Failure);
}

void Piece::promise_type::ReturnToCaller::await_suspend(Handle self) const noexcept {
    self.promise().Root->Next = self.promise().Caller;
}

void FrameEnd::await_suspend(Piece::Handle piece) const noexcept {
    StopAt(piece, Piece::Stop::Frame);
}

void FrameShown::await_suspend(Piece::Handle piece) const noexcept {
    StopAt(piece, Piece::Stop::Shown);
}

}  // namespace pelrook
