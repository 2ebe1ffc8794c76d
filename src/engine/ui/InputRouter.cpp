/*
 * Hands a frame's input messages to the UI handlers in their order. Pointer and wheel messages run
 * through MoveTo, which casts a ray, updates the hovered handler and starts or continues a primary
 * drag, before they act on _hovered. A press is kept per button from down to up, so its handler
 * hears of the release wherever the pointer is, unless a drag has gone to another handler. Keys
 * and text go to _focused, which a primary press sets.
 */
#include "engine/ui/InputRouter.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace pelrook {
namespace {

// Any earlier call may have switched the handler off or destroyed it.
template <class Method, class... Args>
void Send(const Ref<InputHandler>& handler, Method method, const Args&... args) {
    // Null counts as no handler, so callers pass an empty Pressed, Dragged or _focused without
    // asking first.
    if (!handler || !handler->IsLive() || handler->GetNode().IsDoomed()) return;
    Log::Guard(handler->GetNode().Path(), [&] { (*handler.*method)(args...); });
}

// The handler and those around it, innermost first.
std::vector<Ref<InputHandler>> Chain(Ref<InputHandler> handler) {
    std::vector<Ref<InputHandler>> chain;
    while (handler) {
        chain.push_back(handler);
        // The search goes on from the parent node, since Above would find the same handler again
        // from its own.
        const Node* parent = handler->GetNode().ParentNode();
        handler = parent ? InputHandler::Above(*parent) : nullptr;
    }
    return chain;
}

}  // namespace

InputRouter& InputRouter::Get() {
    static InputRouter router;
    return router;
}

void InputRouter::SetFocus(const Ref<InputHandler>& handler) {
    // _focused already holds the new handler when the old one hears that it lost the keyboard. A
    // handler that had the focus before is told true again.
    if (handler != _focused) Send(std::exchange(_focused, handler), &InputHandler::OnFocusChanged, false);
    Send(handler, &InputHandler::OnFocusChanged, true);
}

void InputRouter::Route(const std::vector<Input::Message>& messages) {
    for (const Input::Message& message : messages) std::visit([this](const auto& each) { Handle(each); }, message);
}

void InputRouter::Handle(const Input::PointerMove& move) {
    MoveTo(move.Position);
}

void InputRouter::Handle(const Input::PointerDown& down) {
    // The release of an earlier press can get lost outside the window.
    Press& press = PressOf(down.Button);
    // The slot is emptied before MoveTo runs. With the old press still in it, the jump to the new
    // position could count as a drag.
    const Press lost = std::exchange(press, {});
    Send(lost.Pressed, &InputHandler::OnPointerUp, lost.Pointer);
    Send(lost.Dragged, &InputHandler::OnDragEnd, lost.Pointer);

    MoveTo(down.Position);
    press = {.Pointer = {down.Button, down.Position, down.Position}, .Pressed = _hovered};
    if (press.Pointer.IsPrimary()) {
        SetFocus(press.Pressed);
        for (const Ref<InputHandler>& handler : Chain(press.Pressed)) Send(handler, &InputHandler::OnTouched);
    }
    Send(press.Pressed, &InputHandler::OnPointerDown, press.Pointer);
}

void InputRouter::Handle(const Input::PointerUp& up) {
    // The last stretch of movement counts too: it can still begin a drag, and then no click
    // follows.
    MoveTo(up.Position);
    Press press = std::exchange(PressOf(up.Button), {});
    press.Pointer.Position = up.Position;
    // Pressed is empty if another handler took over the drag, because OnPointerUp went out at that
    // moment.
    Send(press.Pressed, &InputHandler::OnPointerUp, press.Pointer);
    if (press.Pointer.IsDragging) {
        Send(press.Dragged, &InputHandler::OnDragEnd, press.Pointer);
    } else if (press.Pointer.IsPrimary() && press.Pressed == _hovered) {
        Send(press.Pressed, &InputHandler::OnPointerClick, press.Pointer);
    }
}

void InputRouter::Handle(const Input::Wheel& wheel) {
    // Content may have moved under a resting pointer, so the hovered handler is looked up afresh.
    MoveTo(_position);
    bool isTaken = false;
    for (const Ref<InputHandler>& handler : Chain(_hovered)) {
        if (!isTaken) Log::Guard("Wheel", [&] { isTaken = handler->OnWheel(wheel.Notches); });
    }
}

void InputRouter::Handle(const Input::KeyDown& down) {
    Send(_focused, &InputHandler::OnKey, down.Code);
}

void InputRouter::Handle(const Input::TypedText& typed) {
    Send(_focused, &InputHandler::OnTyped, typed.Text);
}

void InputRouter::MoveTo(Vec2 position) {
    _position = position;
    const std::vector<Ref<Graphic>> hits = RayCast(position);
    const Ref<InputHandler> hovered = hits.empty() ? nullptr : InputHandler::Above(hits.front()->GetNode());
    if (hovered != _hovered) {
        Send(std::exchange(_hovered, hovered), &InputHandler::OnPointerExit);
        Send(hovered, &InputHandler::OnPointerEnter);
    }

    Press& press = PressOf(PointerButton::Primary);
    press.Pointer.Position = position;
    // Without a press the chain is empty and no drag begins, so plain hovering ends here.
    if (!press.Pointer.IsDragging) BeginDragIfDue(press);
    Send(press.Dragged, &InputHandler::OnDrag, press.Pointer);
}

// The nearest handler that moves along the drag gets it. Failing that one that moves across it does, since a swipe
// often starts askew; failing that too, the press can still end in a click.
void InputRouter::BeginDragIfDue(Press& press) {
    // On a screen 1000 pixels wide the threshold is 25. A move of (24, 10) is about 26 long and
    // begins a horizontal drag if a handler takes one.
    const Vec2 distance = glm::abs(press.Pointer.Position - press.Pointer.PressPosition);
    if (glm::length(distance) < DragThreshold * Screen::Size().x) return;

    const std::vector<Ref<InputHandler>> chain = Chain(press.Pressed);
    const auto nearest = [&](bool isHorizontal) {
        const Axis axis = isHorizontal ? Axis::Horizontal : Axis::Vertical;
        return std::ranges::find_if(chain, [&](const auto& handler) { return handler->TakesDrag(axis); });
    };
    auto taker = nearest(distance.x > distance.y);
    if (taker == chain.end()) taker = nearest(distance.x <= distance.y);
    if (taker == chain.end()) return;

    press.Pointer.IsDragging = true;
    press.Dragged = *taker;
    // Emptying Pressed keeps the release from sending a second OnPointerUp. A handler that drags
    // its own press stays in Pressed and gets OnPointerUp on release, before OnDragEnd.
    if (press.Dragged != press.Pressed)
        Send(std::exchange(press.Pressed, {}), &InputHandler::OnPointerUp, press.Pointer);
    Send(press.Dragged, &InputHandler::OnDragBegin, press.Pointer);
}

}  // namespace pelrook
