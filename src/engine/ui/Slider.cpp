#include "engine/ui/Slider.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Layout.h"

namespace pelrook {
namespace {

// A bar that holds anything at all never looks empty.
constexpr float SmallestFillScale = 0.5f;

}  // namespace

PELROOK_COMPONENT(Slider);

void Slider::SetValue(float value) {
    const float before = _value;
    SetValueSilently(value);
    if (_value != before) ValueChangedEvent.Raise(_value);
}

void Slider::SetValueSilently(float value) {
    _value = Clamp01(value);
    if (_fill) PlaceFill();
    if (_knob) _knob->SetAnchors({_value, _knob->AnchorMin().y}, {_value, _knob->AnchorMax().y});
}

Tween Slider::TweenValue(float to, float seconds) {
    return Tweens::Property<float>(
        this, [this] { return _value; }, [this](float value) { SetValue(value); }, Clamp01(to), seconds);
}

void Slider::Describe(Fields& fields) {
    Control::Describe(fields);
    fields("Value", _value);
    fields.OptionalChild(_fill, "Fill");
    fields.OptionalChild(_knob, "Knob");
}

// The fill's shape depends on the bar's size, which a layout may change.
void Slider::OnEnable() {
    Control::OnEnable();
    Layouts::SettledEvent.Subscribe(WhileEnabled(), [this] { SetValueSilently(_value); });
}

void Slider::OnStateChanged(ControlState state) {
    Control::OnStateChanged(IsInteractableSelf() ? state : ControlState::Normal);
}

void Slider::OnPointerDown(const PointerEvent& pointer) {
    Control::OnPointerDown(pointer);
    if (pointer.IsPrimary()) OnDrag(pointer);
}

void Slider::OnPointerUp(const PointerEvent& pointer) {
    Control::OnPointerUp(pointer);
    if (pointer.IsPrimary() && IsInteractable()) DragEndedEvent.Raise();
}

void Slider::OnDrag(const PointerEvent& pointer) {
    const Ref<Node>& moved = _knob ? _knob : _fill;
    const Node& track = moved ? *moved->Parent() : GetNode();
    const std::optional<Vec2> local = ScreenToLocal(track, pointer.Position);
    if (local && IsInteractable()) SetValue((local->x - track.LocalRect().Min.x) / track.Size().x);
}

// Narrower than it is high, the fill would crush its round ends, so it stays a dot and shrinks as a whole.
void Slider::PlaceFill() const {
    const float width = _value * _fill->Parent()->Size().x;
    const float height = _fill->Size().y;
    _fill->SetAnchors({0, _fill->AnchorMin().y}, {_value, _fill->AnchorMax().y});
    _fill->SetPivot({0, _fill->Pivot().y});
    _fill->SetSizeDelta({std::max(height - width, 0.0f), _fill->SizeDelta().y});
    _fill->SetLocalScale(_value > 0 ? Lerp(SmallestFillScale, 1.0f, width / height) : 0);
}

}  // namespace pelrook
