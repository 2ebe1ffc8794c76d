#include "ui/framework/UIMenuStack.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "ui/framework/BackKey.h"

namespace pelrook {
namespace {

constexpr int OrdersPerMenu = 20;

}  // namespace

void UIMenuStack::Init() {
    BackKey::Instance();
}

void UIMenuStackBase::Push(UIMenu& menu) {
    if (Peek() != &menu) StartRoutine(PushMenuCR(menu));
}

void UIMenuStackBase::Pop(UIMenu& menu) {
    const bool isTop = Peek() == &menu;
    Remove(menu);
    StartRoutine(PopMenuCR(menu, isTop, false));
}

// A menu that was destroyed behind the stack's back no longer counts.
Ref<UIMenu> UIMenuStackBase::Peek() const {
    const auto top = std::ranges::find_if(_stack, &Ref<UIMenu>::Get);
    return top == _stack.end() ? nullptr : *top;
}

int UIMenuStackBase::Count() const {
    return static_cast<int>(std::ranges::count_if(_stack, &Ref<UIMenu>::Get));
}

bool UIMenuStackBase::Contains(const UIMenu& menu) const {
    return std::ranges::count(_stack, &menu, &Ref<UIMenu>::Get) > 0;
}

void UIMenuStackBase::HideAndDestroy() {
    if (Count() == 0) return Log::Warning("HideAndDestroy() shouldn't be called when the stack is empty!");
    HideAndDestroy(*Peek());
}

void UIMenuStackBase::HideAndDestroy(UIMenu& menu) {
    if (Count() == 0) return Log::Warning("HideAndDestroy(menu) shouldn't be called when the stack is empty!");
    if (Peek() != &menu) return InstantHide(menu, true);
    Remove(menu);
    StartRoutine(PopMenuCR(menu, true, true));
}

void UIMenuStackBase::InstantHide(bool destroy) {
    if (Count() == 0) return Log::Warning("HideAndDestroy() shouldn't be called when the stack is empty!");
    InstantHide(Peek(), destroy);
}

void UIMenuStackBase::InstantHide(const Ref<UIMenu>& menu, bool destroy) {
    if (!menu) return Log::Warning("InstantHide failed to hide NULL menu");
    const bool isTop = Peek() == menu;
    Remove(*menu);
    if (!isTop) return Close(menu, destroy);

    Tell(menu, &UIMenu::OnFocusLost);
    Tell(menu, &UIMenu::OnPop);
    if (menu) menu->_shownLife.End();
    const Ref<UIMenu> uncovered = Peek();
    Close(menu, destroy);
    Tell(uncovered, &UIMenu::OnFocusGained);
}

// In front of every menu under it on the stack, one of a fixed order too: what the player sees on top is the top.
int UIMenuStackBase::GetSortingOrder(const UIMenu& menu) const {
    int order = menu.SortingOrder;
    if (order < 0) {
        const Ref<Node> mainCanvas = FindAppCanvas();
        if (!mainCanvas) {
            Log::Warning("GetSortingOrder() _appMainCanvas is null");
            return 0;
        }
        order = mainCanvas->Get<Canvas>()->SortingOrder + OrdersPerMenu * Count();
    }
    for (const Ref<UIMenu>& below : _stack) {
        const Canvas* canvas = below && below != &menu ? below->GetNode().Find<Canvas>() : nullptr;
        if (canvas) order = std::max(order, canvas->SortingOrder + OrdersPerMenu);
    }
    return order;
}

Routine UIMenuStackBase::PushMenuCR(Ref<UIMenu> menu) {
    const bool mustWait = _poppingMenu || _pushingMenu;
    while (_poppingMenu || _pushingMenu) {
        _waitingMenu = menu;
        co_await NextFrame();
    }
    // A double tap can ask twice for a menu while it waits.
    if (!menu || (mustWait && Peek() == menu)) {
        _waitingMenu = {};
        co_return;
    }

    Tell(Peek(), &UIMenu::OnFocusLost);
    _stack.insert(_stack.begin(), menu);
    menu->SetLeaving(false);
    _pushingMenu = menu;
    menu->SetActive(true);
    menu->GetNode().GetOrAdd<Canvas>()->SortingOrder = GetSortingOrder(*menu);
    menu->_shownLife.Begin();
    Tell(menu, &UIMenu::OnPush);

    // A finished push clears the waiting menu and a finished pop does not, so only a push that followed a pop skips.
    co_await AnimateCR(menu, menu->PushAnimationCR(bool(_waitingMenu)));
    if (Peek() == menu || Count() == 0) Tell(menu, &UIMenu::OnFocusGained);
    _waitingMenu = {};
    _pushingMenu = {};
}

Routine UIMenuStackBase::PopMenuCR(Ref<UIMenu> menu, bool poppingPeek, bool destroy) {
    if (menu) menu->SetLeaving(true);
    co_await Until([this] { return !_pushingMenu; });
    Ref<UIMenu> uncovered;
    if (poppingPeek) {
        _poppingMenu = menu;
        Tell(menu, &UIMenu::OnFocusLost);
        Tell(menu, &UIMenu::OnPop);
        if (menu) menu->_shownLife.End();
        uncovered = Peek();
        if (menu) co_await AnimateCR(menu, menu->PopAnimationCR());
    }
    Close(menu, destroy);
    Tell(uncovered, &UIMenu::OnFocusGained);
    _poppingMenu = {};
}

// The animation belongs to the menu, so it ends with it, and a failure in it leaves the stack working. Unlike the
// menu's own routines it goes on while the menu is inactive.
Routine UIMenuStackBase::AnimateCR(Ref<UIMenu> menu, Routine animation) {
    const RoutineHandle running = Routines::Start(&menu->GetNode(), std::move(animation));
    co_await running;
}

void UIMenuStackBase::Remove(const UIMenu& menu) {
    const auto place = std::ranges::find(_stack, &menu, &Ref<UIMenu>::Get);
    if (place != _stack.end()) _stack.erase(place);
}

void UIMenuStackBase::Tell(const Ref<UIMenu>& menu, void (UIMenu::*hook)()) {
    if (menu && !menu->GetNode().IsDoomed()) Log::Guard(menu->GetNode().Name, [&] { (menu.Get()->*hook)(); });
}

void UIMenuStackBase::Close(const Ref<UIMenu>& menu, bool destroy) {
    if (!menu) return;
    menu->SetActive(false);
    if (destroy) menu->GetNode().Destroy();
}

}  // namespace pelrook
