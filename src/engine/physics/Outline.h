// A collider's shape in the world: a closed polygon, concave or not, or a segment thickened by a radius.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace pelrook {

struct Outline {
    std::vector<Vec2> Points;
    float Radius = 0;
    Rect Bounds;

    // Call after changing the points or the radius.
    void UpdateBounds();

    bool Contains(Vec2 point) const;
    bool Overlaps(const Outline& other) const;
};

}  // namespace pelrook
