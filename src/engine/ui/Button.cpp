/*
 * Turns clicks on an interactable control into events: a button raises ClickEvent, while a toggle
 * flips its value through SetOn and shows one of two child nodes.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Fields.h"

namespace pelrook {

PELROOK_COMPONENT(Button);
PELROOK_COMPONENT(Toggle);

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) ClickEvent.Raise();
}

void Toggle::SetOn(bool isOn) {
    // Setting the present value again raises no event, so a listener may echo the value back
    // without a loop.
    if (isOn == _isOn) return;
    SetOnSilently(isOn);
    ValueChangedEvent.Raise(isOn);
}

void Toggle::SetOnSilently(bool isOn) {
    _isOn = isOn;
    if (_on) _on->SetActive(isOn);
    if (_off) _off->SetActive(!isOn);
}

void Toggle::Describe(Fields& fields) {
    Control::Describe(fields);
    fields("IsOn", _isOn);
    fields.OptionalChild(_on, "On");
    fields.OptionalChild(_off, "Off");
}

void Toggle::OnCreate() {
    Control::OnCreate();
    SetOnSilently(_isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetOn(!_isOn);
}

}  // namespace pelrook
