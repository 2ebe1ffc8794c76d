/*
 * Lets a menu show and hide itself by passing the request to its stack, and defines how pages and
 * popups move. The stack calls back: it tells the menu about pushes, pops and focus, blocks its
 * taps through SetLeaving, and waits for its animation routines. A popped menu is deactivated as
 * soon as its routine ends, so a pop routine must last at least as long as the tweens it starts.
 */
#include "ui/framework/UIMenu.h"

#include "common/utils/ScreenAdaptation.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/framework/UIMenuStack.h"

namespace pelrook {
namespace {

constexpr float PagePushSeconds = 0.3f;
constexpr float PagePopSeconds = 0.35f;
constexpr float PopupFadeSeconds = 0.15f;
constexpr float PopupWaitSeconds = 0.2f;
constexpr float PopupSmallScale = 0.85f;
constexpr float MaskAlpha = 0.85f;

}  // namespace

PELROOK_COMPONENT(UIMenuPage);
PELROOK_COMPONENT(UIMenuPopup);

Ref<Node> FindAppCanvas() {
    return Scenes::FindByTag("MainAppCanvas");
}

void UIMenu::ShowOn(const Ref<IMenuStack>& menuStack) {
    if (menuStack && _menuStack && menuStack != _menuStack) {
        Log::Warning("{}.Show() is using multiple menu stack!", GetNode().Name);
    }
    // An empty reference clears the stored stack, so a plain Show() after ShowOn(other) goes back
    // to the default one, which GetStack fills in.
    _menuStack = menuStack;
    GetStack().Push(*this);
}

void UIMenu::Hide() {
    // A menu that is being popped is already off the stack, so without the first test a second tap
    // would log a warning.
    if (GetStack().GetPoppingMenu() != this && IsTopOrWarn(".Hide()")) Pop();
}

// A menu that is already leaving, off the stack but still fading out, may be tapped closed once more: it goes all the
// same, and the stack's new top is not the one to close.
void UIMenu::HideAndDestroy() {
    if (GetNode().IsActive() && !GetStack().Contains(*this)) return;
    if (IsTopOrWarn("HideAndDestroy()")) GetStack().HideAndDestroy();
}

void UIMenu::InstantHideAndDestroy() {
    if (IsTopOrWarn("InstantHideAndDestroy()")) GetStack().InstantHideAndDestroy();
}

void UIMenu::Pop() {
    GetStack().Pop(*this);
}

void UIMenu::HideAndDestroyMenu(UIMenu& menu) {
    GetStack().HideAndDestroy(menu);
}

bool UIMenu::HasFocus() {
    return GetStack().Peek() == this;
}

IMenuStack& UIMenu::GetStack() {
    // Looked up on first use, so IsStackCreated stays false until the menu needs a stack.
    if (!_menuStack) _menuStack = UIMenuStack::Instance();
    return *_menuStack;
}

Routine UIMenu::PushAnimationCR(bool) {
    co_await NextFrame();
}

Routine UIMenu::PopAnimationCR() {
    co_await NextFrame();
}

void UIMenu::OnCreate() {
    SafeAreaContainer::InitUnder(GetNode());
}

void UIMenu::UnstackTill(const std::type_info& type) {
    IMenuStack& stack = GetStack();
    while (stack.Count() > 1) {
        const UIMenu& top = *stack.Peek();
        if (typeid(top) == type) return;
        // InstantHide removes the top before it returns, so Count falls each round: with three
        // menus and no match, two are hidden.
        stack.InstantHide(false);
    }
}

void UIMenu::SetLeaving(bool isLeaving) {
    // Repeated calls must stop here: a second SetLeaving(true) would store the false set by the
    // first as _wasInteractable, and the menu would take no taps when shown again.
    if (std::exchange(_isLeaving, isLeaving) == isLeaving) return;
    const Ref<CanvasGroup> group = GetNode().GetOrAdd<CanvasGroup>();
    if (isLeaving) {
        _wasInteractable = std::exchange(group->Interactable, false);
    } else {
        group->Interactable = _wasInteractable;
    }
}

bool UIMenu::IsTopOrWarn(std::string_view operation) {
    if (HasFocus()) return true;
    const Ref<UIMenu> top = GetStack().Peek();
    Log::Warning("{}{}. Should not be allowed to Pop() the Peek() menu, which is: {}", GetNode().Name, operation,
                 top ? top->GetNode().Name : "");
    return false;
}

Routine UIMenuPage::PushAnimationCR(bool skipAnim) {
    // OnStart has to record the resting height and park the container first; before that _defaultY
    // is still 0.
    co_await Until([this] { return _init; });
    const float duration = SkipPushAnim || skipAnim ? 0 : PagePushSeconds;
    Tweens::AnchoredMoveY(_container, _defaultY, duration).Eased(Ease::OutCubic);
    co_await Seconds(duration);
}

Routine UIMenuPage::PopAnimationCR() {
    Tweens::AnchoredMoveY(_container, ParkedY(), PagePopSeconds);
    co_await Seconds(PagePopSeconds);
}

void UIMenuPage::Describe(Fields& fields) {
    fields("SkipPushAnim", SkipPushAnim);
    fields("PushFromTop", PushFromTop);
    fields.Child(_container, "MainContainer");
}

void UIMenuPage::OnStart() {
    // Read the resting height before parking overwrites it. The parked height counts from zero,
    // not from the resting height: a container 1920 high waits at -1920, or at 1920 with
    // PushFromTop.
    _defaultY = _container->AnchoredPosition().y;
    _container->SetAnchoredPosition({_container->AnchoredPosition().x, ParkedY()});
    _init = true;
}

float UIMenuPage::ParkedY() const {
    return PushFromTop ? _container->Size().y : -_container->Size().y;
}

Routine UIMenuPopup::PushAnimationCR(bool skipAnim) {
    const float duration = skipAnim ? 0 : PopupFadeSeconds;
    // The mask, container and group are optional, and each is animated only if it exists. Their
    // start values are set outright, so a popup shown again does not start from where its last
    // fade ended.
    if (_mask) {
        _mask->SetAlpha(0);
        Tweens::Fade(_mask, MaskAlpha, duration);
    }
    if (_container) {
        _container->SetLocalScale(PopupSmallScale);
        Tweens::Scale(_container, 1, duration);
    }
    if (_containerGroup) {
        _containerGroup->SetAlpha(0);
        Tweens::Fade(_containerGroup, 1, duration);
    }
    // Waits 0.2 s even when skipAnim makes the tweens instant. It is longer than the 0.15 s fade,
    // so OnFocusGained comes after the tweens.
    co_await Seconds(PopupWaitSeconds);
}

Routine UIMenuPopup::PopAnimationCR() {
    if (_mask) Tweens::Fade(_mask, 0, PopupFadeSeconds);
    if (_container) Tweens::Scale(_container, PopupSmallScale, PopupFadeSeconds);
    if (_containerGroup) {
        _containerGroup->SetAlpha(1);
        Tweens::Fade(_containerGroup, 0, PopupFadeSeconds);
    }
    // The popup stays active for these 0.2 s, which lets the 0.15 s tweens finish in view.
    co_await Seconds(PopupWaitSeconds);
}

// Repairs a container that was left in the middle of an animation.
void UIMenuPopup::OnFocusGained() {
    if (_container) _container->SetLocalScale(1);
    if (_containerGroup) _containerGroup->SetAlpha(1);
}

void UIMenuPopup::Describe(Fields& fields) {
    fields("SortingOrder", SortingOrder);
    fields.OptionalChild(_mask, "BGMask");
    fields.OptionalChild(_container, "MainContainer");
    // The same node is bound twice, as a node to scale and as a CanvasGroup to fade; a container
    // without a group only scales.
    fields.OptionalChild(_containerGroup, "MainContainer");
}

}  // namespace pelrook
