// The game's tappable controls: they sink when pressed, answer with a sound, and say why when they are disabled.
#pragma once

#include <optional>
#include <string>

#include "engine/resources/Assets.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace pelrook {

// The pictures of the button on the same node. After changing them, call the button's ForceUpdateState.
class UIGameButtonStyle : public Component {
public:
    // The button's own picture unless given.
    const Sprite* EnabledSprite = nullptr;
    const Sprite* DisabledSprite = nullptr;

    void UpdateEnabledSprite(const Sprite* sprite) { EnabledSprite = sprite; }
    const Sprite* GetStateSprite(bool isDisabled) const { return isDisabled ? DisabledSprite : EnabledSprite; }

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
};

class UIGameButton : public Button {
public:
    // Raised for a disabled button too.
    Event<> onDown;
    Event<> onUp;

    bool Animate = true;

    // Binds a method (once, however often it is called) or a function, and adds the click sound.
    void OnClick(auto owner, auto function) {
        ClickEvent.Subscribe(owner, std::move(function));
        AddOnUpSound();
    }

    void OnDown(auto owner, auto function, bool withSound) {
        onDown.Subscribe(owner, std::move(function));
        if (withSound) AddOnDownSound();
    }

    void AddOnUpSound() { AddSound(onUp); }
    void AddOnDownSound() { AddSound(onDown); }
    void RemoveSound() { _clickedSound = nullptr; }
    void ClearOnDownAction();
    void ClearOnClickAction();

    // Floats over the button when it is tapped while disabled.
    void SetDisabledExplanation(std::string text) { _disabledExplanationText = std::move(text); }
    void SetDisabledColor(Color color);

    // The picture that it shows whenever it is not disabled.
    void SetEnabledSprite(std::string_view path);
    void ForceUpdateState() { OnStateUpdated(State()); }

    // Marks the button that the back key presses on its screen (BackKey.h).
    void ActivateOnBackKey() { _activateOnBackKey = true; }
    bool IsActivatedOnBackKey() const { return _activateOnBackKey; }

    // Presses a marked button, without a pointer, in a frame in which the back key went down.
    void CheckKeyDown();

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnStateChanged(ControlState state) override;
    void OnPointerDown(const PointerEvent& pointer) override;
    void OnPointerUp(const PointerEvent& pointer) override;

private:
    void AddSound(Event<>& moment);
    void PlayClickedSound();
    void ScaleTo(float scale);
    void OnDisabledClicked(Vec2 pressPosition);
    void OnStateUpdated(ControlState state);

    std::string _disabledExplanationText;
    const AudioClip* _clickedSound = nullptr;
    bool _activateOnBackKey = false;
    Tween _scaleTween;
};

class UIGameToggle : public Toggle {
public:
    bool Animate = true;

protected:
    void Describe(Fields& fields) override;
    void OnPointerDown(const PointerEvent& pointer) override;
    void OnPointerUp(const PointerEvent& pointer) override;

private:
    std::optional<float> _defaultY;
};

}  // namespace pelrook
