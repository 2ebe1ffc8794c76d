#include "ui/framework/BackKey.h"

#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputHandler.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/UIMenuStack.h"

namespace pelrook {
namespace {

bool IsRevealing() {
    return UIMenuStackRewards::IsCreated() && UIMenuStackRewards::Instance().Count() > 0;
}

// Whether a tap at the button's middle would press it rather than something over it.
bool IsReachable(const UIGameButton& button) {
    if (!button.GetNode().IsActive() || !button.IsInteractable() || !Camera::Main()) return false;
    const std::vector<Ref<Graphic>> hits = RayCast(Camera::WorldToScreen(button.GetNode().WorldRect().Center()));
    return !hits.empty() && InputHandler::Above(hits.front()->GetNode()) == &button;
}

}  // namespace

// A screen that holds another, as the briefing holds a monster's details, has only its own buttons answer for it.
Ref<UIGameButton> BackKey::Target() {
    if (IsRevealing()) return {};
    const Ref<UIMenu> top = UIMenuStack::IsCreated() ? UIMenuStack::Instance().Peek() : nullptr;
    if (!top) return {};
    for (const Ref<UIGameButton>& button : top->GetNode().GetAllInChildren<UIGameButton>()) {
        if (!button->IsActivatedOnBackKey() || button->GetNode().GetInParents<UIMenu>() != top) continue;
        if (IsReachable(*button)) return button;
    }
    return {};
}

bool BackKey::IsLeftToScene() {
    if (_frame == Clock::FrameCount()) return _isLeftToScene;
    _frame = Clock::FrameCount();
    _isLeftToScene = false;
    if (!Input::KeyWentDown(Key::Escape) || IsRevealing()) return false;
    if (const Ref<UIGameButton> button = Target()) {
        button->CheckKeyDown();
    } else {
        _isLeftToScene = true;
    }
    return _isLeftToScene;
}

}  // namespace pelrook
