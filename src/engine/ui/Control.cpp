/*
 * Works out a control's state from its pointer, focus and interactable flags, and tints its image
 * when that state changes. Flag changes go through SetFlag to RefreshState, which calls
 * OnStateChanged only if the state differs from the one last shown. The refresh in OnLateUpdate
 * picks up changes in a parent CanvasGroup, which does not notify the control.
 */
#include "engine/ui/Control.h"

#include <utility>

#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace pelrook {

Color ControlTints::For(ControlState state) const {
    // The state is the index here, so this order must match the declaration of ControlState:
    // Pressed is 2.
    const Color inOrder[] = {Normal, Highlighted, Pressed, Selected, Disabled};
    return inOrder[static_cast<size_t>(state)];
}

bool Control::IsInteractable() const {
    if (!_isInteractable) return false;
    for (const Node* node = &GetNode(); node; node = node->ParentNode()) {
        const auto* group = node->Find<CanvasGroup>();
        if (group && group->IsEnabled() && !group->Interactable) return false;
    }
    return true;
}

void Control::SetInteractable(bool isInteractable) {
    SetFlag(_isInteractable, isInteractable);
}

ControlState Control::State() const {
    // The order of these tests is the precedence: a pressed control that is also hovered and
    // focused shows as Pressed.
    if (!IsInteractable()) return ControlState::Disabled;
    if (_isPressed) return ControlState::Pressed;
    if (_isHovered) return ControlState::Highlighted;
    return _hasFocus ? ControlState::Selected : ControlState::Normal;
}

void Control::SetTints(const ControlTints& tints) {
    _tints = tints;
    // Forgetting the shown state makes the refresh apply the new tints even though the state is
    // the same.
    _shownState.reset();
    RefreshState();
}

Ref<Image> Control::GetImage() const {
    return _target ? _target : GetNode().Get<Image>();
}

void Control::OnStateChanged(ControlState state) {
    if (const Ref<Image> image = GetImage()) image->StateTint = _tints.For(state);
}

void Control::Describe(Fields& fields) {
    fields("Interactable", _isInteractable);
    fields("Target", _target);
    fields("NormalTint", _tints.Normal);
    fields("HighlightedTint", _tints.Highlighted);
    fields("PressedTint", _tints.Pressed);
    fields("SelectedTint", _tints.Selected);
    fields("DisabledTint", _tints.Disabled);
}

void Control::OnEnable() {
    _shownState.reset();
    RefreshState();
}

void Control::OnDisable() {
    _isHovered = _isPressed = _hasFocus = false;
}

void Control::OnPointerDown(const PointerEvent& pointer) {
    if (pointer.IsPrimary()) SetFlag(_isPressed, true);
}

void Control::OnPointerUp(const PointerEvent& pointer) {
    if (pointer.IsPrimary()) SetFlag(_isPressed, false);
}

void Control::SetFlag(bool& flag, bool value) {
    flag = value;
    RefreshState();
}

void Control::RefreshState() {
    if (!IsLive()) return;
    const ControlState state = State();
    // The new state is stored before the hook runs, so a refresh from inside the hook finds no
    // change. An empty _shownState differs from every state, so the first refresh after a reset
    // calls the hook.
    if (std::exchange(_shownState, state) != state) OnStateChanged(state);
}

}  // namespace pelrook
