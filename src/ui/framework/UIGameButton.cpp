/*
 * Gives buttons and toggles their feedback: movement under the finger, a click sound, a picture
 * for each state and a message for a tap while disabled. Pointer events go to the base control
 * first, then raise onDown and onUp, which carry the sound, while ClickEvent carries the action.
 * State changes take their picture from the style component on the same node, if there is one.
 */
#include "ui/framework/UIGameButton.h"

#include "app/App.h"
#include "common/audio/AudioManager.h"
#include "common/events/MenuEvents.h"
#include "common/utils/TransformExtensions.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"

namespace pelrook {
namespace {

constexpr float PressSeconds = 0.15f;
constexpr float PressedScale = 0.9f;
constexpr float ToggleDip = 10;

}  // namespace

PELROOK_COMPONENT(UIGameButtonStyle);
PELROOK_COMPONENT(UIGameButton);
PELROOK_COMPONENT(UIGameToggle);

void UIGameButtonStyle::Describe(Fields& fields) {
    fields("EnabledSprite", EnabledSprite);
    fields("DisabledSprite", DisabledSprite);
}

void UIGameButtonStyle::OnCreate() {
    const Ref<UIGameButton> button = GetNode().Get<UIGameButton>();
    // Without an image the sprite stays null. DisabledSprite has no such fallback, and a null
    // sprite makes OnStateUpdated leave the current picture in place.
    if (!EnabledSprite && button && button->GetImage()) EnabledSprite = button->GetImage()->GetSprite();
}

void UIGameButton::ClearOnDownAction() {
    onDown.Clear();
    RemoveSound();
}

void UIGameButton::ClearOnClickAction() {
    onUp.Clear();
    ClickEvent.Clear();
    // AddSound returns early while a clip is set, so dropping it here lets a later OnClick bind
    // the sound again.
    RemoveSound();
}

void UIGameButton::SetDisabledColor(Color color) {
    SetTints({.Pressed = Color::White, .Disabled = color});
}

void UIGameButton::SetEnabledSprite(std::string_view path) {
    // Creates the style if the button has none. Changing it redraws nothing, hence the forced
    // update; a disabled button shows the new picture only once it is enabled.
    GetNode().GetOrAdd<UIGameButtonStyle>()->UpdateEnabledSprite(Resources::Load<Sprite>(path));
    ForceUpdateState();
}

void UIGameButton::CheckKeyDown() {
    if (!_activateOnBackKey || !Input::KeyWentDown(Key::Escape)) return;
    // The sound hangs on onDown or onUp, so both are raised before the action; ClickEvent alone
    // would be silent.
    onDown.Raise();
    onUp.Raise();
    ClickEvent.Raise();
}

void UIGameButton::Describe(Fields& fields) {
    Button::Describe(fields);
    fields("Animate", Animate);
    fields("DisabledExplanation", _disabledExplanationText);
}

void UIGameButton::OnCreate() {
    Button::OnCreate();
    // It sinks towards its centre, and its style's pictures show that it is disabled.
    TransformExtensions::SetPivot(GetNode(), Vec2(0.5f));
    SetDisabledColor(Color::White);
}

void UIGameButton::OnStateChanged(ControlState state) {
    Button::OnStateChanged(state);
    OnStateUpdated(state);
}

void UIGameButton::OnPointerDown(const PointerEvent& pointer) {
    Button::OnPointerDown(pointer);
    if (!pointer.IsPrimary()) return;
    onDown.Raise();
    ScaleTo(PressedScale);
}

void UIGameButton::OnPointerUp(const PointerEvent& pointer) {
    Button::OnPointerUp(pointer);
    if (!pointer.IsPrimary()) return;
    // Letting go after a drag restores the size but raises no onUp, so a sound bound to it stays
    // quiet, and no explanation appears.
    if (!pointer.IsDragging) onUp.Raise();
    ScaleTo(1);
    if (!IsInteractable() && !pointer.IsDragging) OnDisabledClicked(pointer.PressPosition);
}

void UIGameButton::AddSound(Event<>& moment) {
    // The clip also marks that a sound is bound, so the first moment wins: OnDown with sound, then
    // OnClick, plays on the press only.
    if (_clickedSound) return;
    _clickedSound = LoadSound("buttonClicked");
    moment.Subscribe(this, &UIGameButton::PlayClickedSound);
}

void UIGameButton::PlayClickedSound() {
    AudioManager::Instance().PlaySound(_clickedSound, 1, 1);
}

void UIGameButton::ScaleTo(float scale) {
    if (!Animate) return;
    // A release within the 0.15 s of the press would otherwise leave two tweens pulling the scale
    // different ways.
    _scaleTween.Complete();
    _scaleTween = Tweens::Scale(this, scale, PressSeconds);
}

void UIGameButton::OnDisabledClicked(Vec2 pressPosition) {
    if (!App::IsCreated() || _disabledExplanationText.empty()) return;
    App::Instance().GetMenuEvents().TextOverlayRequestedEvent.Raise(_disabledExplanationText, Vec3(pressPosition, 0),
                                                                    true);
}

void UIGameButton::OnStateUpdated(ControlState state) {
    const Ref<UIGameButtonStyle> style = GetNode().Get<UIGameButtonStyle>();
    const Sprite* sprite = style ? style->GetStateSprite(state == ControlState::Disabled) : nullptr;
    if (sprite && GetImage()) GetImage()->SetSprite(sprite);
}

void UIGameToggle::Describe(Fields& fields) {
    Toggle::Describe(fields);
    fields("Animate", Animate);
}

void UIGameToggle::OnPointerDown(const PointerEvent& pointer) {
    Toggle::OnPointerDown(pointer);
    if (!Animate) return;
    // The anchored height, unlike the local one, stays true when the window is resized.
    if (!_defaultY) _defaultY = GetNode().AnchoredPosition().y;
    // Measured from the stored height, so quick taps do not add up: from a rest at 40, a press
    // goes to 30 and the release returns to 40.
    Tweens::AnchoredMoveY(this, *_defaultY - ToggleDip, PressSeconds);
}

void UIGameToggle::OnPointerUp(const PointerEvent& pointer) {
    Toggle::OnPointerUp(pointer);
    // An empty _defaultY means that no press has moved the toggle, so there is nothing to undo.
    if (Animate && _defaultY) Tweens::AnchoredMoveY(this, *_defaultY, PressSeconds);
}

}  // namespace pelrook
