// A sideways scroll view that comes to rest on whole pages. The pages are the children of Content, and each is made as
// large as the view. Switching Horizontal off stops the player's swipes, and not the page changes that code asks for.
#pragma once

#include "engine/ui/ScrollView.h"

namespace pelrook {

class Pager : public ScrollView {
public:
    Pager();

    // Shown, and reported as selected, at the end of the pager's first frame.
    int StartingPage = 0;

    // A drag or a glide begins.
    Event<> ChangeStartedEvent;

    // Another page was selected; the glide to it is still to come.
    Event<int> PageChangedEvent;

    // It came to rest, perhaps on the page that it started from.
    Event<int> ChangeEndedEvent;

    // A quick swipe or the wheel turned the page. A slow drag settles on the nearest page without this.
    Event<> SwipedEvent;

    void AddPage(Node& page);
    int PageCount() const { return Content()->ChildCount(); }
    int CurrentPage() const { return _page; }

    // Indices are clamped to the pages there are.
    void GoToPage(int index);
    void GoToNextPage() { GoToPage(_page + 1); }
    void GoToPreviousPage() { GoToPage(_page - 1); }
    void JumpToPage(int index);

protected:
    void Describe(Fields& fields) override;
    void OnLateUpdate() override;
    void Glide(float seconds) override;
    void OnDragBegin(const PointerEvent& pointer) override;
    void OnDragEnd(const PointerEvent& pointer) override;
    bool OnWheel(Vec2 notches) override;

private:
    int Clamped(int index) const { return std::max(std::min(index, PageCount() - 1), 0); }
    float RestOffset() const { return static_cast<float>(_page) * ViewRect().Width(); }
    void ArrangePages() const;
    void BeginChange();
    void Swipe(int direction);

    int _page = 0;
    bool _hasBegun = false;
    bool _isChanging = false;
};

}  // namespace pelrook
