/*
 * Turns a list of points into one band per segment. WorldPoints first drops repeated points,
 * Mitres then finds how far the edges lean at each joint, and Draw shares those corners between
 * neighbouring segments, so that they meet without gaps.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/Painter.h"
#include "engine/scene/Fields.h"

namespace pelrook {
namespace {

constexpr float SamePoint = 1e-4f;

// Keeps the tip of a hairpin bend within twice the line's half width.
constexpr float BluntestMitre = 0.5f;

// The two points must differ, since a zero length cannot be normalized; WorldPoints sees to that
// for neighbours.
Vec2 Normal(Vec2 from, Vec2 to) {
    const Vec2 along = glm::normalize(to - from);
    return {-along.y, along.x};
}

// From each point to the line's left edge, for a half width of 1.
std::vector<Vec2> Mitres(const std::vector<Vec2>& points) {
    const size_t last = points.size() - 1;
    // A loop repeats its first point at the end, so even a triangle has four points. Its two ends
    // then take the same mitre, from the last segment and the first, and join like any other
    // corner.
    const bool isClosed = last > 2 && glm::distance(points[0], points[last]) < SamePoint;
    const auto normalOf = [&](size_t segment) { return Normal(points[segment], points[segment + 1]); };

    std::vector<Vec2> mitres;
    for (size_t i = 0; i <= last; ++i) {
        const Vec2 before = normalOf(i > 0 ? i - 1 : isClosed ? last - 1 : 0);
        const Vec2 after = normalOf(i < last ? i : isClosed ? 0 : last - 1);
        // On a straight run this is the normal itself. At a right angle the dot product is 0 and
        // the sum has length 1.41, which keeps both edges at the half width.
        mitres.push_back((before + after) / std::max(1 + glm::dot(before, after), BluntestMitre));
    }
    return mitres;
}

}  // namespace

PELROOK_COMPONENT(LineRenderer);

// The line is solid but for a pixel at either side, over which it fades out: one band a segment.
void LineRenderer::Draw(Painter& painter) const {
    const std::vector<Vec2> points = WorldPoints();
    if (points.size() < 2 || Width <= 0) return;

    const std::vector<Vec2> mitres = Mitres(points);
    const float pixel = 1 / painter.PixelsPerWorldUnit();
    const float reach = std::max(Width - pixel, 0.0f) / 2 + pixel;
    // Below one pixel the band stays 2 pixels across and pales instead, so a width of a quarter
    // pixel draws at alpha 0.25.
    const Color core = Color::White.WithAlpha(std::min(Width / pixel, 1.0f));
    const auto corner = [&](size_t point, float side) {
        return Painter::Corner{points[point] + mitres[point] * (side * reach), core};
    };
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        painter.DrawBand({corner(i, -1), corner(i + 1, -1), corner(i + 1, 1), corner(i, 1)}, 2 * reach / pixel,
                         {.Tint = GetColor()});
    }
}

std::optional<Rect> LineRenderer::WorldBounds() const {
    std::optional<Rect> box;
    for (const Vec2 point : WorldPoints()) {
        const Rect dot{point - Width / 2, point + Width / 2};
        box = dot.United(box.value_or(dot));
    }
    return box;
}

void LineRenderer::Describe(Fields& fields) {
    Drawable::Describe(fields);
    fields("Points", Points);
    fields("InWorldSpace", InWorldSpace);
    fields("Width", Width);
}

std::vector<Vec2> LineRenderer::WorldPoints() const {
    std::vector<Vec2> points;
    for (const Vec2 own : Points) {
        const Vec2 point = InWorldSpace ? own : GetNode().LocalToWorld() * own;
        // Measured from the last point kept, so a loop's closing point survives.
        if (points.empty() || glm::distance(points.back(), point) >= SamePoint) points.push_back(point);
    }
    return points;
}

}  // namespace pelrook
