/*
 * Implements rounding that cannot overflow int, wrapping of values, and the building, bounding and
 * inverting of 2D transforms.
 */
#include "engine/core/Math.h"

#include <climits>

namespace pelrook {
namespace {

int Saturate(float whole) {
    // Clamped as double because float cannot hold INT_MAX: it would round up to 2147483648, which
    // does not fit an int.
    return std::isnan(whole) ? 0 : static_cast<int>(std::clamp<double>(whole, INT_MIN, INT_MAX));
}

}  // namespace

int RoundToInt(float value) {
    return Saturate(std::nearbyint(value));
}
int FloorToInt(float value) {
    return Saturate(std::floor(value));
}
int CeilToInt(float value) {
    return Saturate(std::ceil(value));
}

float Repeat(float value, float length) {
    const float wrapped = value - std::floor(value / length) * length;
    // Repeat(-1, 5) gives 4. A tiny negative value can round up to length itself, and a length of
    // 0 gives not-a-number; both end as 0.
    return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

float PingPong(float value, float length) {
    // PingPong(7, 5) wraps 7 into [0, 10) and gives 5 - |7 - 5| = 3.
    return length - std::abs(Repeat(value, 2 * length) - length);
}

Vec2 Rotated(Vec2 vector, float degrees) {
    return Affine::From({0, 0}, degrees, {1, 1}) * vector;
}

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
    if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
    const float sine = std::sin(ToRadians(degrees));
    const float cosine = std::cos(ToRadians(degrees));
    return {Vec2(cosine, sine) * scale.x, Vec2(-sine, cosine) * scale.y, position};
}

Rect Affine::Bounds(const Rect& rect) const {
    const Vec2 center = *this * rect.Center();
    // Absolute values make the half extents right under rotation and mirroring.
    const Vec2 reach = (glm::abs(X * rect.Width()) + glm::abs(Y * rect.Height())) * 0.5f;
    return {center - reach, center + reach};
}

std::optional<Affine> Affine::Inverse() const {
    const float determinant = X.x * Y.y - Y.x * X.y;
    if (!std::isnormal(determinant)) return std::nullopt;
    Affine inverse{Vec2(Y.y, -X.y) / determinant, Vec2(-Y.x, X.x) / determinant};
    // Origin is still zero while the product is computed, so only the axes act on it.
    inverse.Origin = -(inverse * Origin);
    return inverse;
}

}  // namespace pelrook
