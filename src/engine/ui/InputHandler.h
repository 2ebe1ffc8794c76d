// Base of the components that the pointer and the keyboard work, and the ray cast that finds them.
#pragma once

#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/DrawOrder.h"

namespace pelrook {

PELROOK_ENUM(Axis, Horizontal, Vertical);

// Positions are Screen pixels.
struct PointerEvent {
    PointerButton Button = PointerButton::Primary;
    Vec2 Position{0};
    Vec2 PressPosition{0};
    bool IsDragging = false;

    bool IsPrimary() const { return Button == PointerButton::Primary; }
};

// A press goes to the nearest handler on or above the frontmost graphic hit. The graphic of a handler's own node takes
// rays without saying so, and a node without one gets a HitArea.
class InputHandler : public Component {
public:
    // The handler that a press on this node goes to.
    static Ref<InputHandler> Above(const Node& node);

    // False lets the pointer through, as if the handler were not there.
    virtual bool WantsPointer() const { return true; }

protected:
    void OnCreate() override;

    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}

    // The primary button went down on this handler or on one inside it.
    virtual void OnTouched() {}
    virtual void OnPointerDown(const PointerEvent&) {}

    // Comes wherever the pointer is by then, and early when another handler takes over the drag.
    virtual void OnPointerUp(const PointerEvent&) {}

    // After OnPointerUp, when the primary button was released over this handler without a drag.
    virtual void OnPointerClick(const PointerEvent&) {}

    virtual bool TakesDrag(Axis) const { return false; }
    virtual void OnDragBegin(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnDragEnd(const PointerEvent&) {}

    // False passes the wheel on to the handler above.
    virtual bool OnWheel(Vec2) { return false; }

    // The keyboard goes to the handler that was pressed last.
    virtual void OnFocusChanged(bool) {}
    virtual void OnKey(Key) {}
    virtual void OnTyped(std::string_view) {}

private:
    friend class InputRouter;
};

// A rectangle that takes taps and shows nothing.
class HitArea : public Graphic {
public:
    HitArea() { TakesRays = true; }

    void Draw(Painter&) const override {}
    std::optional<Rect> WorldBounds() const override { return std::nullopt; }
    Vec2 PreferredSize(float) const override { return Vec2(0); }
};

// Every graphic that takes rays under this Screen position, front first.
std::vector<Ref<Graphic>> RayCast(Vec2 screenPosition);

bool TakesRays(const DrawOrder::Entry& entry);

// Measured from the node's pivot, in its own units. None under a scale of zero.
std::optional<Vec2> ScreenToLocal(const Node& node, Vec2 screenPosition);

}  // namespace pelrook
