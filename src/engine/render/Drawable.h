// Base of everything that shows: sprites, lines, particles, and the images and texts of a canvas.
#pragma once

#include <optional>

#include "engine/tween/Tweens.h"

namespace pelrook {

class Painter;

class Drawable : public Tintable {
public:
    Drawable() { _isDrawable = true; }

    // Higher is in front; within one order, smaller z is. A Graphic under a canvas takes the canvas's place instead.
    int SortingOrder = 0;

    // Drawing never changes the game, which has to run the same without it.
    virtual void Draw(Painter& painter) const = 0;

    // None when it shows nothing.
    virtual std::optional<Rect> WorldBounds() const = 0;

protected:
    void Describe(Fields& fields) override;
    void AddTo(DrawOrder& order) override;
};

// A drawable that fills its node's rectangle.
class Graphic : public Drawable {
public:
    Graphic() { _isGraphic = true; }

    // Whether taps stop here, even at alpha 0.
    bool TakesRays = false;

    std::optional<Rect> WorldBounds() const override { return GetNode().WorldRect(); }

    // The size that its content asks of a layout, when given at most this width.
    virtual Vec2 PreferredSize(float maxWidth) const = 0;

protected:
    void Describe(Fields& fields) override;
    void AddTo(DrawOrder& order) override;
};

}  // namespace pelrook
