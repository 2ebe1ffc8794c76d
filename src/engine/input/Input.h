// The pointer and the keyboard. The window or the driver queues what happens, and each frame takes in all that waits.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"

namespace pelrook {

// The primary button is the finger, and the only one that works the controls.
enum class PointerButton { Primary, Secondary, Middle };

PELROOK_ENUM(Key, Escape, Enter, Backspace, Delete, Tab, Space, Left, Right, Up, Down, Home, End, A, B, C, D, E, F, G,
             H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z);

namespace Input {

// Positions are Screen pixels: from the viewport's lower left corner.
struct PointerMove {
    Vec2 Position;
};

struct PointerDown {
    Vec2 Position;
    PointerButton Button = PointerButton::Primary;
};

struct PointerUp {
    Vec2 Position;
    PointerButton Button = PointerButton::Primary;
};

// At the pointer's position. Positive notches move the view up and to the right.
struct Wheel {
    Vec2 Notches;
};

// A repeat comes from a key held down: it edits text, and is no new press for the game.
struct KeyDown {
    Key Code;
    bool IsRepeat = false;
};

// UTF-8, typed or pasted.
struct TypedText {
    std::string Text;
};

using Message = std::variant<PointerMove, PointerDown, PointerUp, Wheel, KeyDown, TypedText>;

void Queue(Message message);

// ---- This frame. A press and its release can fall into the same one.

Vec2 PointerPosition();
bool PointerWentDown(PointerButton button = PointerButton::Primary);
bool PointerWentUp(PointerButton button = PointerButton::Primary);
bool IsPointerHeld(PointerButton button = PointerButton::Primary);
bool KeyWentDown(Key key);

// For the main loop: takes in the queue, and returns it in order.
const std::vector<Message>& BeginFrame();
void Reset();

}  // namespace Input
}  // namespace pelrook
