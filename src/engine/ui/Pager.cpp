/*
 * Turns a scroll view into one that rests on whole pages. _page is the page to rest on; GoToPage
 * changes it at once, and Glide then moves the offset there over the following frames. _isChanging
 * spans a drag and the glide after it, so that one start and one end are raised for both. Pages
 * are laid out afresh every late update, before anything measures them.
 */
#include "engine/ui/Pager.h"

#include <utility>

#include "engine/scene/Fields.h"

namespace pelrook {
namespace {

constexpr float SwipePagesPerSecond = 0.5f;
constexpr float GlideRate = 14;
constexpr float RestDistance = 1;

}  // namespace

PELROOK_COMPONENT(Pager);

Pager::Pager() {
    Horizontal = true;
    Vertical = false;
}

void Pager::AddPage(Node& page) {
    page.SetParent(Content());
    ArrangePages();
}

void Pager::GoToPage(int index) {
    index = Clamped(index);
    // Before the first late update this replaces the starting page and raises nothing. The index
    // is clamped even then, so without pages it becomes 0.
    if (!_hasBegun) {
        _page = StartingPage = index;
    } else if (std::exchange(_page, index) != index) {
        BeginChange();
        PageChangedEvent.Raise(index);
    }
}

void Pager::JumpToPage(int index) {
    GoToPage(index);
    // Lays the pages out first, so that the offset is set on content of its full width.
    ArrangePages();
    SetOffset({RestOffset(), 0});
}

void Pager::Describe(Fields& fields) {
    ScrollView::Describe(fields);
    fields("StartingPage", StartingPage);
}

void Pager::OnLateUpdate() {
    ArrangePages();
    if (!std::exchange(_hasBegun, true)) {
        _page = Clamped(StartingPage);
        if (PageCount() > 0) PageChangedEvent.Raise(_page);
    }
    ScrollView::OnLateUpdate();
}

// At rest it is held on its page, which keeps it there when the window changes size.
void Pager::Glide(float seconds) {
    // The distance shrinks by the same factor in equal times, whatever the frame rate: after 0.1
    // seconds about a quarter is left.
    const float distance = (Offset().x - RestOffset()) * std::exp(-GlideRate * seconds);
    const bool isAtRest = !_isChanging || std::abs(distance) < RestDistance;
    SetOffset({RestOffset() + (isAtRest ? 0 : distance), 0});
    if (isAtRest && std::exchange(_isChanging, false)) ChangeEndedEvent.Raise(_page);
}

void Pager::OnDragBegin(const PointerEvent& pointer) {
    ScrollView::OnDragBegin(pointer);
    BeginChange();
}

void Pager::OnDragEnd(const PointerEvent& pointer) {
    ScrollView::OnDragEnd(pointer);
    const float width = ViewRect().Width();
    const float speed = Velocity().x / width;

    // A flick back the way it came takes the swipe back.
    const bool isOnward = speed * (pointer.PressPosition.x - pointer.Position.x) > 0;
    if (std::abs(speed) < SwipePagesPerSecond) {
        // Released at 1.6 widths, it goes to page 2. If the page stays the same, Glide still
        // brings the content back to it.
        GoToPage(RoundToInt(Offset().x / width));
    } else if (isOnward) {
        Swipe(speed > 0 ? 1 : -1);
    }
}

bool Pager::OnWheel(Vec2 notches) {
    const float onward = notches.x - notches.y;
    // Notches that come during a glide are swallowed, so a quick spin does not run through several
    // pages.
    if (Horizontal && !_isChanging && onward != 0) Swipe(onward > 0 ? 1 : -1);
    return Horizontal;
}

void Pager::ArrangePages() const {
    const float count = static_cast<float>(std::max(PageCount(), 1));
    Node& content = *Content();
    // The content spans one view per page. Of 4 pages, the second takes 0.25 to 0.5 of it, exactly
    // one view.
    content.SetAnchors({0, 0}, {count, 1});
    content.SetPivot({0, 0.5f});
    content.SetSizeDelta(Vec2(0));
    for (float index = 0; const auto& page : content.ChildNodes()) {
        page->SetAnchors({index / count, 0}, {(index + 1) / count, 1});
        page->SetOffsets(Vec2(0), Vec2(0));
        ++index;
    }
}

void Pager::BeginChange() {
    if (!std::exchange(_isChanging, true)) ChangeStartedEvent.Raise();
}

void Pager::Swipe(int direction) {
    // At either end nothing turns, and SwipedEvent stays silent.
    if (Clamped(_page + direction) == _page) return;
    GoToPage(_page + direction);
    SwipedEvent.Raise();
}

}  // namespace pelrook
