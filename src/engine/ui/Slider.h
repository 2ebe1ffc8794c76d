// A value from 0 to 1, shown by the children Fill and Knob, each of which spans or travels its own parent's width. One
// that is not interactable is a bar, and lets the pointer through.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Control.h"

namespace pelrook {

class Slider : public Control {
public:
    Event<float> ValueChangedEvent;

    // The player let go, after a drag or a tap.
    Event<> DragEndedEvent;

    // Values are clamped, and not-a-number is 0.
    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueSilently(float value);
    Tween TweenValue(float to, float seconds);

    bool WantsPointer() const override { return IsInteractableSelf(); }

protected:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnStateChanged(ControlState state) override;

    void OnPointerDown(const PointerEvent& pointer) override;
    void OnPointerUp(const PointerEvent& pointer) override;
    bool TakesDrag(Axis axis) const override { return axis == Axis::Horizontal && IsInteractable(); }
    void OnDrag(const PointerEvent& pointer) override;

private:
    void PlaceFill() const;

    Ref<Node> _fill;
    Ref<Node> _knob;
    float _value = 0;
};

}  // namespace pelrook
