// A smooth-edged line through points. One that ends where it began is joined there too.
#pragma once

#include <vector>

#include "engine/render/Drawable.h"

namespace pelrook {

class LineRenderer : public Drawable {
public:
    // In the node's space, or in the world's.
    std::vector<Vec2> Points;
    bool InWorldSpace = false;

    // In world units, whatever the node's scale.
    float Width = 0.1f;

    void Draw(Painter& painter) const override;
    std::optional<Rect> WorldBounds() const override;

protected:
    void Describe(Fields& fields) override;

private:
    // Without points that repeat the one before.
    std::vector<Vec2> WorldPoints() const;
};

}  // namespace pelrook
