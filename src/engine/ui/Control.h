// Base of the things that the player presses: it knows which of five states it is in, and tints an image to match.
#pragma once

#include "engine/ui/InputHandler.h"

namespace pelrook {

class Image;

PELROOK_ENUM(ControlState, Normal, Highlighted, Pressed, Selected, Disabled);

// These multiply the image's own colour.
struct ControlTints {
    Color Normal;
    Color Highlighted{0.96f, 0.96f, 0.96f};
    Color Pressed{0.78f, 0.78f, 0.78f};
    Color Selected;
    Color Disabled{0.78f, 0.78f, 0.78f, 0.5f};

    Color For(ControlState state) const;
};

// A derived class that overrides a hook calls the base's too. Presses and releases also reach a disabled control.
class Control : public InputHandler {
public:
    // False too under a CanvasGroup that is not interactable.
    bool IsInteractable() const;
    bool IsInteractableSelf() const { return _isInteractable; }
    void SetInteractable(bool isInteractable);

    ControlState State() const;

    void SetTints(const ControlTints& tints);

    // The image that the attribute Target names, or else the one on this node. There may be none.
    Ref<Image> GetImage() const;

protected:
    // Also called each time the control is switched on.
    virtual void OnStateChanged(ControlState state);

    bool HasFocus() const { return _hasFocus; }

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnLateUpdate() override { RefreshState(); }
    void OnDisable() override;

    void OnPointerEnter() override { SetFlag(_isHovered, true); }
    void OnPointerExit() override { SetFlag(_isHovered, false); }
    void OnPointerDown(const PointerEvent& pointer) override;
    void OnPointerUp(const PointerEvent& pointer) override;
    void OnFocusChanged(bool hasFocus) override { SetFlag(_hasFocus, hasFocus); }

private:
    void SetFlag(bool& flag, bool value);
    void RefreshState();

    Ref<Image> _target;
    ControlTints _tints;
    std::optional<ControlState> _shownState;
    bool _isInteractable = true;
    bool _isHovered = false;
    bool _isPressed = false;
    bool _hasFocus = false;
};

}  // namespace pelrook
