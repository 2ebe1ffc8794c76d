// The base of every screen, and its two families: pages that slide in and popups that fade in.
#pragma once

#include <string_view>
#include <typeinfo>

#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"

namespace pelrook {

class CanvasGroup;
class IMenuStack;
class Image;

// The node tagged "MainAppCanvas"; empty in a scene without one.
Ref<Node> FindAppCanvas();

class UIMenu : public Component {
public:
    // A fixed drawing order, or -1 to let the stack decide.
    int SortingOrder = -1;

    // Without a stack, on the default one.
    void Show() { ShowOn({}); }
    void ShowOn(const Ref<IMenuStack>& menuStack);

    // These act on the top menu only, and warn otherwise. Hide keeps the menu for a later Show.
    void Hide();
    void HideAndDestroy();
    void InstantHideAndDestroy();

    // These work wherever in the stack the menu is.
    void Pop();
    void HideAndDestroyMenu(UIMenu& menu);

    // Hides the top menus at once, and keeps them, until one of exactly this class or the last one is left.
    template <class Menu>
    void UnstackTill() {
        UnstackTill(typeid(Menu));
    }

    bool HasFocus();

    // Off its stack and animating out, as the home screen is while a fight begins.
    bool IsLeaving() const { return _isLeaving; }

    IMenuStack& GetStack();
    bool IsStackCreated() const { return bool(_menuStack); }

    // A copy of a screen's template under the application canvas, made ahead of its first Show and put away until then,
    // whatever the template says. Left active it would stand on no stack: drawn under the screens, over the fight once
    // the home screen has gone, and closed by nothing. Empty when there is no such template.
    template <class Menu>
    static Ref<Menu> MakeAhead(std::string_view templatePath) {
        Ref<Menu> menu = Instantiate<Menu>(templatePath, FindAppCanvas());
        if (menu) menu->GetNode().SetActive(false);
        return menu;
    }

protected:
    // For a screen's Create: a new copy of the template under the application canvas. Throws when there is none.
    template <class Menu>
    static Ref<Menu> CreateFrom(std::string_view templatePath) {
        Ref<Menu> menu = Instantiate<Menu>(templatePath, FindAppCanvas());
        if (!menu) throw std::runtime_error("There is no screen " + std::string(templatePath));
        return menu;
    }

    // A push goes: the old top's OnFocusLost, OnPush, the animation, OnFocusGained. A pop goes: OnFocusLost, OnPop, the
    // animation, the new top's OnFocusGained.
    virtual Routine PushAnimationCR(bool skipAnim);
    virtual Routine PopAnimationCR();
    virtual void OnFocusGained() {}
    virtual void OnFocusLost() {}
    virtual void OnPush() {}
    virtual void OnPop() {}

    // The owner of what a screen takes in OnPush: it ends just after OnPop, or, for a screen taken off the stack from
    // under another, which hears no OnPop, at its next OnPush.
    const Tracked* WhileShown() const { return _shownLife.Get(); }

    void OnCreate() override;

private:
    friend class UIMenuStackBase;

    void UnstackTill(const std::type_info& type);
    bool IsTopOrWarn(std::string_view operation);

    // A menu that has left its stack takes no taps while it animates out: one would act on a screen that is going, and
    // could open another that then stands above the stack's top. Back on the stack, it takes them as it did before.
    void SetLeaving(bool isLeaving);

    Ref<IMenuStack> _menuStack;
    Lifetime _shownLife;
    bool _isLeaving = false;
    bool _wasInteractable = true;
};

// A full screen whose child "MainContainer" slides in from below or above.
class UIMenuPage : public UIMenu {
public:
    bool SkipPushAnim = false;
    bool PushFromTop = false;

protected:
    Routine PushAnimationCR(bool skipAnim) override;
    Routine PopAnimationCR() override;

    void Describe(Fields& fields) override;
    void OnStart() override;

private:
    float ParkedY() const;

    Ref<Node> _container;
    float _defaultY = 0;
    bool _init = false;
};

// A dialog whose "MainContainer" grows over a dimming "BGMask".
class UIMenuPopup : public UIMenu {
protected:
    Routine PushAnimationCR(bool skipAnim) override;
    Routine PopAnimationCR() override;
    void OnFocusGained() override;

    void Describe(Fields& fields) override;

private:
    Ref<Image> _mask;
    Ref<Node> _container;
    Ref<CanvasGroup> _containerGroup;
};

}  // namespace pelrook
