// The device's back key: Escape on the desktop, a phone's back gesture or button in its browser. It presses the
// back-key button (UIGameButton::ActivateOnBackKey) of the screen on top of the default menu stack, as a tap at its
// middle would: one that is hidden, covered or not interactable is left alone. While a reward is being revealed the
// key does nothing. Otherwise, when no button took it, the scene answers it as a screen without such a button calls
// for: the home screen asks whether to quit, and a fight pauses.
#pragma once

#include "common/utils/ComponentSingleton.h"

namespace pelrook {

class UIGameButton;

class BackKey : public ComponentSingleton<BackKey> {
public:
    // The button that the key would press now, if any.
    static Ref<UIGameButton> Target();

    // True in a frame in which the key went down and is left to the scene. The first call in a frame presses the
    // button, so every caller hears the same, whichever asks first.
    bool IsLeftToScene();

protected:
    // The key reaches the screens of a scene where no one asks.
    void OnUpdate() override { IsLeftToScene(); }

private:
    int _frame = -1;
    bool _isLeftToScene = false;
};

}  // namespace pelrook
