/*
 * Pushes and pops menus on the shared UIMenuStack and compares the order of their callbacks with
 * an expected line. Every menu writes its name and the callback into one journal. Settle lets the
 * queued transitions finish, checks that the stack is idle and takes what was written. Calls made
 * between two Settles therefore overlap, which is how the tests reach the queue and the menus that
 * are still leaving.
 */
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "support/EngineTest.h"
#include "support/Journal.h"
#include "ui/framework/UIMenuStack.h"

namespace pelrook {
namespace {

// Notes each callback as "name.what", so "a.push" is the push of the menu whose node is named a.
// Log has to be set before the menu is shown, as Note uses it unchecked.
struct NotingMenu : UIMenu {
    Journal* Log = nullptr;

    void Note(const char* what) const { Log->Note(GetNode().Name + "." + what); }
    void OnPush() override { Note("push"); }
    void OnPop() override { Note("pop"); }
    void OnFocusGained() override { Note("gained"); }
    void OnFocusLost() override { Note("lost"); }

    // Takes 0.2 seconds even when told to skip and only notes the request, so a push lasts long
    // enough for other calls to fall into it.
    Routine PushAnimationCR(bool skipAnim) override {
        if (skipAnim) Note("skipped");
        co_await Seconds(0.2f);
    }

    Routine PopAnimationCR() override { co_await Seconds(0.2f); }
};

// A type of its own, so that UnstackTill can name the menu to stop at.
struct HomeMenu : NotingMenu {};

struct ListeningMenu : NotingMenu {
    Event<>* Ping = nullptr;

    void OnPush() override {
        NotingMenu::OnPush();
        // The subscription belongs to WhileShown() and not to the menu, so it ends with the pop,
        // and the next push makes a new one without doubling it.
        Ping->Subscribe(WhileShown(), [this] { Note("heard"); });
    }
};

class MenuStackTest : public EngineTest {
protected:
    MenuStackTest() {
        _canvas->Tag = "MainAppCanvas";
        _canvas->Add<Canvas>()->SortingOrder = 80;
        // Home is at the bottom in every test, and its own callbacks are taken from the journal
        // here.
        _home->Show();
        Settle();
    }

    template <class Menu = NotingMenu>
    Ref<Menu> Make(const char* name) {
        Ref<Menu> menu = Node::Create(name, _canvas)->Add<Menu>();
        menu->Log = &_journal;
        return menu;
    }

    // One second outlasts several transitions of 0.2 seconds in a row.
    std::string Settle() {
        RunFor(1);
        EXPECT_FALSE(UIMenuStack::Instance().IsBusy());
        return _journal.Take();
    }

    // The order of these fields matters: Make uses the journal and the canvas, so both must be
    // built before the menus.
    Journal _journal;
    Ref<Node> _canvas = Node::Create("Canvas");
    Ref<HomeMenu> _home = Make<HomeMenu>("home");
    Ref<NotingMenu> _a = Make("a");
    Ref<NotingMenu> _b = Make("b");
};

TEST_F(MenuStackTest, PushesQueueAndAMenuAskedForTwiceComesOnce) {
    _a->Show();
    _b->Show();
    _b->Show();
    EXPECT_EQ(Settle(), "home.lost a.push a.gained a.lost b.push b.gained");
    // The canvas has 80, and the third menu on the stack is drawn 60 above it.
    EXPECT_EQ(_b->GetNode().Get<Canvas>()->SortingOrder, 140);
    EXPECT_EQ(UIMenuStack::Instance().Count(), 3);
}

TEST_F(MenuStackTest, WhatAMenuTakesAsItIsPushedEndsWithItsPop) {
    Event<> ping;
    const Ref<ListeningMenu> menu = Make<ListeningMenu>("c");
    menu->Ping = &ping;
    menu->Show();
    Settle();
    ping.Raise();
    EXPECT_EQ(_journal.Take(), "c.heard");

    menu->Hide();
    // Half way through the 0.2 seconds of the pop the menu is still there, but it no longer hears
    // the event.
    RunFor(0.1f);
    ping.Raise();
    EXPECT_EQ(Settle(), "c.lost c.pop home.gained");

    menu->Show();
    Settle();
    ping.Raise();
    EXPECT_EQ(_journal.Take(), "c.heard");
}

TEST_F(MenuStackTest, APushThatWaitedForAPopSkipsItsAnimation) {
    _a->Show();
    Settle();
    _a->Hide();
    // The second Hide of the same menu has no effect: one pop is noted and no warning is left.
    _a->Hide();
    _b->Show();
    EXPECT_EQ(Settle(), "a.lost a.pop home.gained home.lost b.push b.skipped b.gained");
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
}

// The close button of a popup that fades out is still there to be tapped.
TEST_F(MenuStackTest, AMenuClosedAgainWhileItLeavesGoesOnceAndLeavesTheNewTop) {
    _a->Show();
    Settle();
    _a->HideAndDestroy();
    // One frame starts the leaving, so the second call meets a menu that is already on its way
    // out. It must not close home in its place.
    Step();
    _a->HideAndDestroy();
    EXPECT_EQ(Settle(), "a.lost a.pop home.gained");
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
    EXPECT_FALSE(_a);
    EXPECT_EQ(UIMenuStack::Instance().Peek(), _home);
}

// The monkey tapped a shop pack while the shop slid out, and its purchase sheet came under the shop pushed again.
TEST_F(MenuStackTest, AMenuTakesNoTapsWhileItLeavesAndTakesThemAgainWhenBack) {
    const Ref<Button> button = Node::Create("Button", &_a->GetNode())->Add<Button>();
    _a->Show();
    Settle();
    EXPECT_TRUE(button->IsInteractable());
    _a->Hide();
    Step();
    // The menu is still active and drawn while it slides out, and only its buttons are switched
    // off.
    EXPECT_TRUE(_a->GetNode().IsActive());
    EXPECT_FALSE(button->IsInteractable());
    Settle();
    _a->Show();
    Settle();
    EXPECT_TRUE(button->IsInteractable());
}

// A sheet of a fixed order above the others had a popup pushed over it, which it then hid.
TEST_F(MenuStackTest, AMenuPushedOverOneOfAFixedOrderIsDrawnInFrontOfIt) {
    // Set before Show, as the push gives the canvas its order.
    _a->SortingOrder = 300;
    _a->Show();
    _b->Show();
    Settle();
    EXPECT_EQ(_a->GetNode().Get<Canvas>()->SortingOrder, 300);
    EXPECT_GT(_b->GetNode().Get<Canvas>()->SortingOrder, 300);
}

TEST_F(MenuStackTest, UnstackingKeepsTheMenusItHides) {
    _a->Show();
    _b->Show();
    Settle();
    _b->UnstackTill<HomeMenu>();
    // The menu between gains the focus for a moment before it goes too. It is hidden and not
    // destroyed, so the reference is still good.
    EXPECT_EQ(Settle(), "b.lost b.pop a.gained a.lost a.pop home.gained");
    EXPECT_FALSE(_a->GetNode().IsActive());
}

TEST_F(MenuStackTest, AMenuDestroyedDuringATransitionDoesNotJamTheStack) {
    _a->Show();
    Step();
    // The push is still in its animation, so a never gains the focus, but its lost and pop come
    // all the same.
    _a->InstantHideAndDestroy();
    EXPECT_EQ(Settle(), "home.lost a.push a.lost a.pop home.gained");

    const Ref<NotingMenu> top = Make("top");
    _b->Show();
    top->Show();
    Settle();
    top->HideAndDestroy();
    // Here the destroyed menu lies under one that is leaving. It is popped after the top without
    // gaining the focus, which goes straight to home.
    _b->InstantHideAndDestroy();
    EXPECT_EQ(Settle(), "top.lost top.pop b.lost b.pop home.gained");
}

}  // namespace
}  // namespace pelrook
