/*
 * Translates SDL events into entries of Input's queue. QueueInput picks by event type: pointer
 * positions go through ToScreen, and key presses through ToKey, while typed characters arrive as
 * text events of their own. IsFullScreenSwitch only answers a question; QueueInput does not ask
 * it, so an Alt+Enter passed on still queues Enter.
 */
#include "engine/platform/WindowInput.h"

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "engine/render/Screen.h"

namespace pelrook {
namespace {

// The half aims at the middle of the point. In a window 100 high with one pixel to the unit, y = 0
// becomes 99.5, before the viewport's corner is taken off.
Vec2 ToScreen(int x, int y, const Window& window) {
    return window.ToPixels(Vec2(x, y) + 0.5f) - Screen::Viewport().Min;
}

void QueueButton(const SDL_MouseButtonEvent& event, const Window& window) {
    // SDL numbers left, middle and right 1 to 3, so the extra side buttons stop here.
    if (event.button > SDL_BUTTON_RIGHT) return;
    const PointerButton button = event.button == SDL_BUTTON_LEFT    ? PointerButton::Primary
                                 : event.button == SDL_BUTTON_RIGHT ? PointerButton::Secondary
                                                                    : PointerButton::Middle;
    const Vec2 position = ToScreen(event.x, event.y, window);
    if (event.state == SDL_PRESSED) {
        Input::Queue(Input::PointerDown{position, button});
    } else {
        Input::Queue(Input::PointerUp{position, button});
    }
}

// These keys' SDL names, such as "Keypad Enter", differ from the enumerator's; other keys are
// matched by name, and one without a match queues nothing.
std::optional<Key> ToKey(SDL_Keycode code) {
    if (code == SDLK_RETURN || code == SDLK_KP_ENTER) return Key::Enter;
    if (code == SDLK_AC_BACK) return Key::Escape;
    return EnumFromName<Key>(SDL_GetKeyName(code));
}

void QueueKey(const SDL_KeyboardEvent& event) {
    if (event.keysym.sym == SDLK_v && (event.keysym.mod & KMOD_CTRL)) {
        Input::Queue(Input::TypedText{Device::Clipboard()});
    } else if (const std::optional<Key> key = ToKey(event.keysym.sym)) {
        Input::Queue(Input::KeyDown{*key, event.repeat != 0});
    }
}

}  // namespace

bool IsFullScreenSwitch(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    const SDL_Keycode code = event.key.keysym.sym;
    const bool isEnter = code == SDLK_RETURN || code == SDLK_KP_ENTER;
    return code == SDLK_F11 || (isEnter && (event.key.keysym.mod & KMOD_ALT));
}

void QueueInput(const SDL_Event& event, const Window& window) {
    switch (event.type) {
        case SDL_MOUSEMOTION: return Input::Queue(Input::PointerMove{ToScreen(event.motion.x, event.motion.y, window)});
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return QueueButton(event.button, window);
        case SDL_MOUSEWHEEL: return Input::Queue(Input::Wheel{{event.wheel.preciseX, event.wheel.preciseY}});
        case SDL_KEYDOWN: return QueueKey(event.key);
        case SDL_TEXTINPUT: return Input::Queue(Input::TypedText{event.text.text});
    }
}

}  // namespace pelrook
