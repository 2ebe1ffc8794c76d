/*
 * Keeps one window size, of at least one pixel each way, from which the viewport is worked out at
 * each call.
 */
#include "engine/render/Screen.h"

namespace pelrook::Screen {
namespace {

Vec2 windowSize{1080, 1920};

}  // namespace

void SetWindowSize(Vec2 pixels) {
    windowSize = glm::max(pixels, Vec2(1));
}

Vec2 WindowSize() {
    return windowSize;
}

Rect Viewport() {
    // A 1600 by 1600 window gives a 900 by 1600 viewport with its corner at (350, 0).
    const Vec2 largest = glm::round(Vec2(windowSize.y * WidestAspect, windowSize.x / TallestAspect));
    const Vec2 size = glm::min(windowSize, largest);
    const Vec2 corner = glm::floor((windowSize - size) * 0.5f);
    return {corner, corner + size};
}

}  // namespace pelrook::Screen
