/*
 * Fills a LineRenderer's points in two ways. The circle computes a closed ellipse in local space
 * when it starts; the line holds two world points, the first fixed and the last moved to a
 * followed node late in the frame.
 */
#include "effects/TrailRenderers.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/Fields.h"

namespace pelrook {

PELROOK_COMPONENT(TrailRendererCircle);
PELROOK_COMPONENT(TrailRendererLine);

void TrailRendererCircle::CreatePoints() {
    constexpr float FirstAngle = 20;
    _line->InWorldSpace = false;
    _line->Points.clear();
    // Runs one past the last segment, where the modulo brings back the first angle: 100 segments
    // give 101 points, the last equal to the first, which closes the ring.
    for (int i = 0; i <= _segments; ++i) {
        const float angle =
            ToRadians(FirstAngle + 360.0f * static_cast<float>(i % _segments) / static_cast<float>(_segments));
        _line->Points.emplace_back(std::sin(angle) * _radiusX, std::cos(angle) * _radiusY);
    }
}

void TrailRendererCircle::Describe(Fields& fields) {
    fields.Sibling(_line);
    fields("Segments", _segments);
    fields("RadiusX", _radiusX);
    fields("RadiusY", _radiusY);
    if (fields.IsReading() && _segments < 1) fields.Fail("Segments must be at least 1");
}

void TrailRendererLine::Init(Vec2 origin, const Ref<Node>& toFollow) {
    _toFollowTransform = toFollow;
    _line->InWorldSpace = true;
    _line->Points = {origin, origin};
    StopFollow();
}

void TrailRendererLine::StartFollow() {
    _follow = true;
    SetActive(true);
}

void TrailRendererLine::StopFollow() {
    _follow = false;
    SetActive(false);
}

void TrailRendererLine::Describe(Fields& fields) {
    fields.Sibling(_line);
}

void TrailRendererLine::OnLateUpdate() {
    if (_follow && _toFollowTransform) _line->Points.back() = _toFollowTransform->Position();
}

}  // namespace pelrook
