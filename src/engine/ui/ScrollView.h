// Lets the player drag, fling and wheel the child Content about inside that child's parent. A Mask does the clipping.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/InputHandler.h"

namespace pelrook {

class ScrollView : public InputHandler {
public:
    // The ways in which the player can move it.
    bool Horizontal = false;
    bool Vertical = true;

    // The normalised position, once in each frame in which it has changed.
    Event<Vec2> ValueChangedEvent;

    // Code may also move this node itself; from beyond an end it springs back.
    const Ref<Node>& Content() const { return _content; }

    // From 0 at the left and the top to 1 at the right and the bottom, and beyond while pulled past an end.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);

    // Brings the top left of a node of the content as near to that of the view as the ends allow.
    void ScrollTo(const Node& target);

protected:
    // How far the content has moved left and up from its start, and how far it can.
    Vec2 Offset() const;
    void SetOffset(Vec2 offset);
    Vec2 Range() const;

    const Rect& ViewRect() const { return _content->Parent()->LocalRect(); }
    Vec2 Velocity() const { return _velocity; }

    // Moves the content in a frame in which the player does not hold it.
    virtual void Glide(float seconds);

    void Describe(Fields& fields) override;
    void OnLateUpdate() override;
    void OnDisable() override;

    void OnTouched() override { Stop(); }
    bool TakesDrag(Axis axis) const override { return axis == Axis::Horizontal ? Horizontal : Vertical; }
    void OnDragBegin(const PointerEvent& pointer) override;
    void OnDrag(const PointerEvent& pointer) override;
    void OnDragEnd(const PointerEvent& pointer) override;
    bool OnWheel(Vec2 notches) override;

private:
    struct Drag {
        Vec2 StartOffset;
        Vec2 LastOffset;
    };

    bool Moves(int axis) const { return TakesDrag(static_cast<Axis>(axis)); }
    void JumpTo(Vec2 offset);
    void Stop() { _velocity = _wheelTravel = Vec2(0); }

    Ref<Node> _content;
    std::optional<Drag> _drag;
    Vec2 _velocity{0};
    Vec2 _wheelTravel{0};
    Vec2 _reportedPosition{0};
};

}  // namespace pelrook
