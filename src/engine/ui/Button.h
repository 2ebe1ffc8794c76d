// The controls that a click works: buttons and two-way switches.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Control.h"

namespace pelrook {

class Button : public Control {
public:
    Event<> ClickEvent;

protected:
    void OnPointerClick(const PointerEvent& pointer) override;
};

// Shows its child On or its child Off; either may be missing.
class Toggle : public Control {
public:
    Event<bool> ValueChangedEvent;

    bool IsOn() const { return _isOn; }
    void SetOn(bool isOn);
    void SetOnSilently(bool isOn);

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnPointerClick(const PointerEvent& pointer) override;

private:
    Ref<Node> _on;
    Ref<Node> _off;
    bool _isOn = false;
};

}  // namespace pelrook
