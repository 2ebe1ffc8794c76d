/*
 * Tests world shapes against each other: polygons by their edges, and segments or single points by
 * their distance within a radius. Overlaps goes from cheap to costly: bounds, then a point of one
 * inside the other, then pairs of edges. It relies on Bounds, so UpdateBounds must have run on
 * both outlines since their last change.
 */
#include "engine/physics/Outline.h"

namespace pelrook {
namespace {

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

float SquaredDistance(Vec2 point, Vec2 from, Vec2 to) {
    const Vec2 along = to - from;
    const float length = glm::dot(along, along);
    // The quotient is the fraction of the way along the edge. For point (1, 2) and an edge from
    // (0, 0) to (4, 0) it is 4 / 16 = 0.25, so the nearest point is (1, 0) and the result 4. An
    // edge of no length counts as its start, without a division by zero.
    const Vec2 gap = point - (length > 0 ? Lerp(from, to, glm::dot(point - from, along) / length) : from);
    return glm::dot(gap, gap);
}

bool AreWithin(float reach, Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2) {
    // Each segment's ends must lie strictly on opposite sides of the other. Touching or collinear
    // segments give a product of 0 and are left to the distances, where 0 is within any reach.
    // Segments that do not cross are closest at an end of one of them, so four distances suffice.
    const bool crosses =
        Cross(a2 - a1, b1 - a1) * Cross(a2 - a1, b2 - a1) < 0 && Cross(b2 - b1, a1 - b1) * Cross(b2 - b1, a2 - b1) < 0;
    return crosses || std::min({SquaredDistance(a1, b1, b2), SquaredDistance(a2, b1, b2), SquaredDistance(b1, a1, a2),
                                SquaredDistance(b2, a1, a2)}) <= reach * reach;
}

// The edge's box, grown by the margin.
Rect BoxAround(Vec2 from, Vec2 to, float margin) {
    return {glm::min(from, to) - margin, glm::max(from, to) + margin};
}

bool AreApart(const Rect& box, Vec2 from, Vec2 to) {
    return std::max(from.x, to.x) < box.Min.x || std::min(from.x, to.x) > box.Max.x ||
           std::max(from.y, to.y) < box.Min.y || std::min(from.y, to.y) > box.Max.y;
}

float Magnitude(const Rect& box) {
    return std::max({std::abs(box.Min.x), std::abs(box.Min.y), std::abs(box.Max.x), std::abs(box.Max.y)});
}

// A segment has one edge, not the same one there and back.
size_t EdgeCount(const std::vector<Vec2>& points) {
    return points.size() == 2 ? 1 : points.size();
}

Vec2 After(const std::vector<Vec2>& points, size_t index) {
    return points[index + 1 == points.size() ? 0 : index + 1];
}

}  // namespace

void Outline::UpdateBounds() {
    // Starting from the first point keeps the origin out of the bounds of a shape that lies away
    // from it.
    Bounds = Points.empty() ? Rect{} : Rect{Points[0], Points[0]};
    for (const Vec2 point : Points) Bounds = Bounds.United({point - Radius, point + Radius});
}

bool Outline::Contains(Vec2 point) const {
    if (Points.size() < 3)
        return !Points.empty() && SquaredDistance(point, Points.front(), Points.back()) <= Radius * Radius;
    bool isInside = false;
    for (size_t i = 0; i < Points.size(); ++i) {
        const Vec2 from = Points[i];
        const Vec2 to = After(Points, i);
        // Counting a point at exactly this height as below gives a corner shared by two edges one
        // consistent side. It also skips level edges, which would divide by zero below.
        if ((from.y > point.y) == (to.y > point.y)) continue;
        // Each edge crossed to the right of the point flips the answer. In a square from (0, 0) to
        // (4, 4), point (1, 2) crosses only the edge at x = 4, and is inside.
        if (point.x < from.x + (point.y - from.y) / (to.y - from.y) * (to.x - from.x)) isInside = !isInside;
    }
    return isInside;
}

bool Outline::Overlaps(const Outline& other) const {
    if (Points.empty() || other.Points.empty() || !Bounds.Overlaps(other.Bounds)) return false;
    // Finds a shape that lies wholly within the other, whose edges need not meet. One point is
    // enough, since a shape partly inside has crossing edges.
    if (Contains(other.Points[0]) || other.Contains(Points[0])) return true;
    // Two edges whose boxes are further apart than the reach neither cross nor come within it, which passes over most
    // pairs of a large outline's edges. The margin is well above what rounding could take from the reach.
    const float reach = Radius + other.Radius;
    // With a reach of 0.5 and coordinates up to 10 in both bounds, the margin is 0.5 + 0.0001 * 21
    // = 0.5021.
    const float margin = reach + 1e-4f * (1 + Magnitude(Bounds) + Magnitude(other.Bounds));
    for (size_t i = 0; i < EdgeCount(Points); ++i) {
        const Vec2 from = Points[i];
        const Vec2 to = After(Points, i);
        const Rect box = BoxAround(from, to, margin);
        if (!box.Overlaps(other.Bounds)) continue;
        for (size_t j = 0; j < EdgeCount(other.Points); ++j) {
            const Vec2 otherFrom = other.Points[j];
            const Vec2 otherTo = After(other.Points, j);
            if (!AreApart(box, otherFrom, otherTo) && AreWithin(reach, from, to, otherFrom, otherTo)) return true;
        }
    }
    return false;
}

}  // namespace pelrook
