/*
 * Moves Content within its parent by dragging, by wheel and by glide. Positions are offsets from
 * the top left, growing to the right and downwards, and Offset and SetOffset translate them to the
 * node's position, whose y axis points up. While _drag is set, OnDrag places the content and
 * OnLateUpdate measures its velocity; otherwise Glide spends that velocity and the wheel's
 * remaining travel and pulls the content back from past an end.
 */
#include "engine/ui/ScrollView.h"

#include <utility>

#include "engine/core/Clock.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Layout.h"

namespace pelrook {
namespace {

// Rates of decay, a second.
constexpr float Friction = 2.5f;
constexpr float BrakingPastEnd = 30;
constexpr float SpringBack = 12;
constexpr float WheelCatchUp = 18;
constexpr float VelocityMemory = 25;

// In canvas units.
constexpr float WheelNotch = 160;
constexpr float RestSpeed = 10;
constexpr float RestDistance = 0.25f;

// Two short frames multiply to the same factor as one long frame, so motion does not depend on the
// frame rate.
float Remaining(float rate, float seconds) {
    return std::exp(-rate * seconds);
}

// The further past an end, the less the content follows, and never by a whole view.
float Resisted(float excess, float viewLength) {
    constexpr float Give = 0.5f;
    // In a view of 600, a pull of 300 past the end shows as 150 * 600 / 750 = 120. The test for
    // zero also avoids 0 / 0 in a view without length.
    return excess == 0 ? 0 : excess * Give * viewLength / (std::abs(excess) * Give + viewLength);
}

}  // namespace

PELROOK_COMPONENT(ScrollView);

Vec2 ScrollView::NormalizedPosition() const {
    const Vec2 offset = Offset();
    const Vec2 range = Range();
    // An axis with nothing to scroll reports 0. Past an end the value leaves the range of 0 to 1.
    return {range.x > 0 ? offset.x / range.x : 0, range.y > 0 ? offset.y / range.y : 0};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    // Range needs current sizes, and the content may have changed since the layouts last settled.
    Layouts::Rebuild(GetNode());
    JumpTo(Vec2(Clamp01(position.x), Clamp01(position.y)) * Range());
}

void ScrollView::ScrollTo(const Node& target) {
    Layouts::Rebuild(GetNode());
    const std::optional<Affine> worldToContent = _content->LocalToWorld().Inverse();
    if (!worldToContent) return;
    // Bounds gives the upright rectangle around the target, so a turned one is brought in by its
    // outermost corner.
    const Vec2 corner = (*worldToContent * target.LocalToWorld()).Bounds(target.LocalRect()).At({0, 1});
    JumpTo((corner - _content->LocalRect().At({0, 1})) * Vec2(1, -1));
}

Vec2 ScrollView::Offset() const {
    const Vec2 corner = Vec2(_content->LocalPosition()) + _content->LocalRect().At({0, 1});
    return (corner - ViewRect().At({0, 1})) * Vec2(-1, 1);
}

void ScrollView::SetOffset(Vec2 offset) {
    // Moving by the difference leaves the content's anchors and pivot out of the sum.
    _content->SetAnchoredPosition(_content->AnchoredPosition() + (offset - Offset()) * Vec2(-1, 1));
}

Vec2 ScrollView::Range() const {
    return glm::max(_content->Size() - ViewRect().Size(), Vec2(0));
}

void ScrollView::Glide(float seconds) {
    Vec2 offset = Offset();
    const Vec2 range = Range();
    for (int axis : {0, 1}) {
        if (!Moves(axis)) continue;
        const float wheelStep = _wheelTravel[axis] * (1 - Remaining(WheelCatchUp, seconds));
        _wheelTravel[axis] -= wheelStep;
        offset[axis] += _velocity[axis] * seconds + wheelStep;

        const float inside = std::clamp(offset[axis], 0.0f, range[axis]);
        // Zero while the content is within its range. Past an end it shrinks every frame until
        // RestDistance drops the remainder, and the velocity brakes much harder meanwhile.
        const float excess = (offset[axis] - inside) * Remaining(SpringBack, seconds);
        offset[axis] = inside + (std::abs(excess) < RestDistance ? 0 : excess);
        _velocity[axis] *= Remaining(excess == 0 ? Friction : BrakingPastEnd, seconds);
        if (std::abs(_velocity[axis]) < RestSpeed) _velocity[axis] = 0;
    }
    SetOffset(offset);
}

void ScrollView::Describe(Fields& fields) {
    fields("Horizontal", Horizontal);
    fields("Vertical", Vertical);
    fields.Child(_content, "Content");
}

void ScrollView::OnLateUpdate() {
    const float seconds = Clock::UnscaledDeltaTime();
    if (!_drag) {
        Glide(seconds);
    } else if (seconds > 0) {
        const Vec2 step = Offset() - std::exchange(_drag->LastOffset, Offset());
        // Blending with the earlier velocity evens out single frames. Holding still before letting
        // go feeds in zero steps, so the content is not thrown.
        _velocity = Lerp(step / seconds, _velocity, Remaining(VelocityMemory, seconds));
    }
    const Vec2 position = NormalizedPosition();
    if (std::exchange(_reportedPosition, position) != position) ValueChangedEvent.Raise(position);
}

void ScrollView::OnDisable() {
    // Without _drag, OnDrag does nothing until another drag begins.
    _drag.reset();
    Stop();
}

void ScrollView::OnDragBegin(const PointerEvent&) {
    _drag = {Offset(), Offset()};
}

void ScrollView::OnDrag(const PointerEvent& pointer) {
    const Node& view = *_content->Parent();
    const std::optional<Vec2> from = ScreenToLocal(view, pointer.PressPosition);
    const std::optional<Vec2> to = ScreenToLocal(view, pointer.Position);
    if (!_drag || !from || !to) return;

    // Counted from the press and the starting offset rather than from the last event, so errors do
    // not add up. The distance covered before the drag began is included.
    const Vec2 wanted = _drag->StartOffset + (*to - *from) * Vec2(-1, 1);
    const Vec2 inside = glm::clamp(wanted, Vec2(0), Range());
    Vec2 offset = Offset();
    for (int axis : {0, 1}) {
        if (Moves(axis)) offset[axis] = inside[axis] + Resisted(wanted[axis] - inside[axis], view.Size()[axis]);
    }
    SetOffset(offset);
}

void ScrollView::OnDragEnd(const PointerEvent&) {
    _drag.reset();
}

// A plain wheel has one axis, which serves whichever way the view moves.
bool ScrollView::OnWheel(Vec2 notches) {
    // With nothing to scroll, the wheel is left to the handler above. At an end of a scrollable
    // view it is still taken.
    if (Range() == Vec2(0) || !(Horizontal || Vertical)) return false;
    const Vec2 travel = Vertical ? notches * Vec2(Horizontal, -1) : Vec2(notches.x - notches.y, 0);
    _velocity = Vec2(0);
    // Travel still to come is kept, so notches add up: 100 left and one more notch make 260.
    // Clamping the target keeps the wheel from pushing past an end.
    _wheelTravel = glm::clamp(Offset() + _wheelTravel + travel * WheelNotch, Vec2(0), Range()) - Offset();
    return true;
}

void ScrollView::JumpTo(Vec2 offset) {
    Stop();
    offset = glm::clamp(offset, Vec2(0), Range());
    // An axis that is switched off keeps the offset it has.
    SetOffset({Horizontal ? offset.x : Offset().x, Vertical ? offset.y : Offset().y});
}

}  // namespace pelrook
