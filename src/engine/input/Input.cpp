/*
 * Collects input messages in one list and hands them to the game a frame at a time. Queue only
 * appends to the waiting list; BeginFrame makes that list the current one and applies it in order
 * to the pointer's position and held buttons. The questions about presses search the current list,
 * so their answers hold until the next BeginFrame.
 */
#include "engine/input/Input.h"

#include <array>
#include <utility>

namespace pelrook::Input {
namespace {

struct State {
    std::vector<Message> Waiting;
    std::vector<Message> Current;
    Vec2 Position{-1};  // Off the screen until the pointer has been seen.
    std::array<bool, 3> Held{};

    void Apply(const PointerMove& move) { Position = move.Position; }
    void Apply(const PointerDown& down) { Hold(down.Position, down.Button, true); }
    void Apply(const PointerUp& up) { Hold(up.Position, up.Button, false); }
    // Takes the messages that do not concern the pointer's state; the exact overloads above win
    // for the others.
    void Apply(const auto&) {}

    void Hold(Vec2 position, PointerButton button, bool isHeld) {
        Position = position;
        Held[static_cast<size_t>(button)] = isHeld;
    }
};

State state;

template <class T, class Predicate>
bool Arrived(Predicate matches) {
    return std::ranges::any_of(state.Current, [&](const Message& message) {
        const T* each = std::get_if<T>(&message);
        return each && matches(*each);
    });
}

}  // namespace

void Queue(Message message) {
    state.Waiting.push_back(std::move(message));
}

Vec2 PointerPosition() {
    return state.Position;
}

bool PointerWentDown(PointerButton button) {
    return Arrived<PointerDown>([&](const PointerDown& down) { return down.Button == button; });
}

bool PointerWentUp(PointerButton button) {
    return Arrived<PointerUp>([&](const PointerUp& up) { return up.Button == button; });
}

bool IsPointerHeld(PointerButton button) {
    // This is the state after the frame's last message: a press and release within one frame give
    // false here, though both went-down and went-up are true.
    return state.Held[static_cast<size_t>(button)];
}

bool KeyWentDown(Key key) {
    return Arrived<KeyDown>([&](const KeyDown& down) { return down.Code == key && !down.IsRepeat; });
}

const std::vector<Message>& BeginFrame() {
    // Whatever is queued from here on waits for the next frame, and the list returned earlier is
    // replaced.
    state.Current = std::exchange(state.Waiting, {});
    for (const Message& message : state.Current) std::visit([](const auto& each) { state.Apply(each); }, message);
    return state.Current;
}

void Reset() {
    state = {};
}

}  // namespace pelrook::Input
