// Turns the frame's input into the presses, clicks, drags and keys of the handlers.
#pragma once

#include <array>

#include "engine/ui/InputHandler.h"

namespace pelrook {

class InputRouter {
public:
    // How far a press must move to become a drag, as a fraction of the screen's width.
    static constexpr float DragThreshold = 0.025f;

    static InputRouter& Get();

    // Gives the keyboard to this handler, or to none.
    void SetFocus(const Ref<InputHandler>& handler);
    const Ref<InputHandler>& Focused() const { return _focused; }

    // For the main loop.
    void Route(const std::vector<Input::Message>& messages);
    void Reset() { *this = {}; }

private:
    struct Press {
        PointerEvent Pointer;
        Ref<InputHandler> Pressed;
        Ref<InputHandler> Dragged;
    };

    void Handle(const Input::PointerMove& move);
    void Handle(const Input::PointerDown& down);
    void Handle(const Input::PointerUp& up);
    void Handle(const Input::Wheel& wheel);
    void Handle(const Input::KeyDown& down);
    void Handle(const Input::TypedText& typed);

    void MoveTo(Vec2 position);
    void BeginDragIfDue(Press& press);
    Press& PressOf(PointerButton button) { return _presses[static_cast<size_t>(button)]; }

    Vec2 _position{-1};
    std::array<Press, 3> _presses;
    Ref<InputHandler> _hovered;
    Ref<InputHandler> _focused;
};

}  // namespace pelrook
