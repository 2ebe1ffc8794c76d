// The stacks that screens are pushed on. The top menu has the focus; those under it stay visible.
#pragma once

#include <vector>

#include "common/utils/ComponentSingleton.h"
#include "ui/framework/UIMenu.h"

namespace pelrook {

class IMenuStack : public Component {
public:
    virtual void Push(UIMenu& menu) = 0;
    virtual void Pop(UIMenu& menu) = 0;

    // The menu whose pop is being animated, if any.
    virtual Ref<UIMenu> GetPoppingMenu() const = 0;
    virtual Ref<UIMenu> Peek() const = 0;
    virtual int Count() const = 0;
    virtual bool Contains(const UIMenu& menu) const = 0;

    // A covered menu goes at once; the top is animated.
    virtual void HideAndDestroy() = 0;
    virtual void HideAndDestroy(UIMenu& menu) = 0;
    virtual void InstantHideAndDestroy() = 0;
    virtual void InstantHide(bool destroy) = 0;
};

// Animated pushes and pops queue behind each other; instant hides do not wait.
class UIMenuStackBase : public IMenuStack {
public:
    void Push(UIMenu& menu) override;
    void Pop(UIMenu& menu) override;

    Ref<UIMenu> GetPoppingMenu() const override { return _poppingMenu; }
    Ref<UIMenu> Peek() const override;
    int Count() const override;
    bool Contains(const UIMenu& menu) const override;

    void HideAndDestroy() override;
    void HideAndDestroy(UIMenu& menu) override;
    void InstantHideAndDestroy() override { InstantHide(true); }
    void InstantHide(bool destroy) override;
    void InstantHide(const Ref<UIMenu>& menu, bool destroy);

    // True while a push or a pop is being animated or is waiting for its turn.
    bool IsBusy() const { return _pushingMenu || _poppingMenu || _waitingMenu; }

    int GetSortingOrder(const UIMenu& menu) const;

private:
    Routine PushMenuCR(Ref<UIMenu> menu);
    Routine PopMenuCR(Ref<UIMenu> menu, bool poppingPeek, bool destroy);
    Routine AnimateCR(Ref<UIMenu> menu, Routine animation);
    void Remove(const UIMenu& menu);
    static void Tell(const Ref<UIMenu>& menu, void (UIMenu::*hook)());
    static void Close(const Ref<UIMenu>& menu, bool destroy);

    std::vector<Ref<UIMenu>> _stack;  // The top first.
    Ref<UIMenu> _waitingMenu;
    Ref<UIMenu> _pushingMenu;
    Ref<UIMenu> _poppingMenu;
};

// For every screen but the reward reveal. The back key comes with it, for the screen on its top.
class UIMenuStack : public ComponentSingleton<UIMenuStack, UIMenuStackBase> {
protected:
    void Init() override;
};

class UIMenuStackRewards : public ComponentSingleton<UIMenuStackRewards, UIMenuStackBase> {};

}  // namespace pelrook
