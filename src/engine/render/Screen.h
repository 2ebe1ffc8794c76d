// The part of the window that the game fills: all of it from 9:16 to 9:21, with bars beside it otherwise.
#pragma once

#include "engine/core/Math.h"

namespace pelrook::Screen {

inline constexpr float WidestAspect = 9.0f / 16;
inline constexpr float TallestAspect = 9.0f / 21;

void SetWindowSize(Vec2 pixels);
Vec2 WindowSize();

// In the window's pixels, from its lower left corner.
Rect Viewport();

// Screen positions are pixels from the viewport's lower left corner.
inline Vec2 Size() {
    return Viewport().Size();
}
inline float Aspect() {
    return Size().x / Size().y;
}

// The part of the screen that nothing covers. A window has no notch.
inline Rect SafeArea() {
    return {{0, 0}, Size()};
}

}  // namespace pelrook::Screen
