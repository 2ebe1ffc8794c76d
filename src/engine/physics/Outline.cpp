#include "engine/physics/Outline.h"

namespace pelrook {
namespace {

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

float SquaredDistance(Vec2 point, Vec2 from, Vec2 to) {
    const Vec2 along = to - from;
    const float length = glm::dot(along, along);
    const Vec2 gap = point - (length > 0 ? Lerp(from, to, glm::dot(point - from, along) / length) : from);
    return glm::dot(gap, gap);
}

bool AreWithin(float reach, Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2) {
    const bool crosses =
        Cross(a2 - a1, b1 - a1) * Cross(a2 - a1, b2 - a1) < 0 && Cross(b2 - b1, a1 - b1) * Cross(b2 - b1, a2 - b1) < 0;
    return crosses || std::min({SquaredDistance(a1, b1, b2), SquaredDistance(a2, b1, b2), SquaredDistance(b1, a1, a2),
                                SquaredDistance(b2, a1, a2)}) <= reach * reach;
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
        if ((from.y > point.y) == (to.y > point.y)) continue;
        if (point.x < from.x + (point.y - from.y) / (to.y - from.y) * (to.x - from.x)) isInside = !isInside;
    }
    return isInside;
}

bool Outline::Overlaps(const Outline& other) const {
    if (Points.empty() || other.Points.empty() || !Bounds.Overlaps(other.Bounds)) return false;
    if (Contains(other.Points[0]) || other.Contains(Points[0])) return true;
    for (size_t i = 0; i < EdgeCount(Points); ++i) {
        for (size_t j = 0; j < EdgeCount(other.Points); ++j) {
            if (AreWithin(Radius + other.Radius, Points[i], After(Points, i), other.Points[j],
                          After(other.Points, j))) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace pelrook
