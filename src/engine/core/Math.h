// Vectors, rectangles, 2D transforms and the rounding rules of the game. Angles are degrees, counter-clockwise.
#pragma once

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <numbers>
#include <optional>

namespace pelrook {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float CanvasUnitsPerWorldUnit = 150;

constexpr float ToRadians(float degrees) {
    return degrees * (Pi / 180);
}
constexpr float ToDegrees(float radians) {
    return radians * (180 / Pi);
}

// Not-a-number gives 0.
constexpr float Clamp01(float value) {
    return value > 0 ? std::min(value, 1.0f) : 0;
}

// The sign of 0 is +1.
constexpr float Sign(float value) {
    return value < 0 ? -1 : 1;
}

// The remainder that is never negative.
constexpr int Modulo(int value, int count) {
    return (value % count + count) % count;
}

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

// These saturate at the limits of int, and give 0 for not-a-number. Halves round to even.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

// The value wrapped into [0, length).
float Repeat(float value, float length);

// The value bounced back and forth between 0 and length.
float PingPong(float value, float length);

Vec2 Rotated(Vec2 vector, float degrees);

struct Rect {
    Vec2 Min{0};
    Vec2 Max{0};

    Vec2 Size() const { return Max - Min; }
    float Width() const { return Max.x - Min.x; }
    float Height() const { return Max.y - Min.y; }
    Vec2 Center() const { return (Min + Max) * 0.5f; }

    // The point at these fractions of the width and height.
    Vec2 At(Vec2 fraction) const { return Min + Size() * fraction; }

    bool IsEmpty() const { return Max.x <= Min.x || Max.y <= Min.y; }
    bool Contains(Vec2 p) const { return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y; }
    bool Overlaps(const Rect& o) const {
        return Min.x <= o.Max.x && o.Min.x <= Max.x && Min.y <= o.Max.y && o.Min.y <= Max.y;
    }

    Rect United(const Rect& other) const { return {glm::min(Min, other.Min), glm::max(Max, other.Max)}; }
    Rect Intersected(const Rect& other) const { return {glm::max(Min, other.Min), glm::min(Max, other.Max)}; }

    bool operator==(const Rect&) const = default;
};

// Takes points from one space into another: the images of the two axes and of the origin.
struct Affine {
    Vec2 X{1, 0};
    Vec2 Y{0, 1};
    Vec2 Origin{0};

    static Affine From(Vec2 position, float degrees, Vec2 scale);

    Vec2 operator*(Vec2 point) const { return X * point.x + Y * point.y + Origin; }
    Affine operator*(const Affine& inner) const {
        return {X * inner.X.x + Y * inner.X.y, X * inner.Y.x + Y * inner.Y.y, *this * inner.Origin};
    }

    // The upright box around a transformed rectangle.
    Rect Bounds(const Rect& rect) const;

    // None when a scale of zero has flattened the space.
    std::optional<Affine> Inverse() const;
};

}  // namespace pelrook
