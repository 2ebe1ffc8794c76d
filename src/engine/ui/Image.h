// A sprite or a plain colour that fills its node's rectangle. A sprite with borders is nine-sliced.
#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/resources/Assets.h"

namespace pelrook {

class Image : public Graphic {
public:
    // Fits the sprite inside the rectangle, centred, in place of stretching it.
    bool PreserveAspect = false;

    // The fraction of the width that shows, from the left.
    float FillAmount = 1;

    // Set by the control that this image belongs to; it multiplies the colour.
    Color StateTint;

    // A gradient multiplies the colour, from the first at the bottom to the second at the top. A template that gives
    // either colour switches it on.
    bool GradientEnabled = false;
    Color GradientColor1;
    Color GradientColor2;

    // An image that never had a sprite is a plain colour; one whose sprite is set to none shows nothing. Where the
    // template gives no size, the node takes that of each sprite.
    const Sprite* GetSprite() const { return _sprite; }
    void SetSprite(const Sprite* sprite);
    void SetSprite(std::string_view path);

    const Material* GetMaterial() const { return _material; }
    void SetMaterial(const Material* material) { _material = material; }

    // Leaves the gradient on or off as it is.
    void SetGradientColors(Color first, Color second);

    // Gives the node the sprite's own size.
    void SetNativeSize();

    void Draw(Painter& painter) const override;
    Vec2 PreferredSize(float maxWidth) const override;

protected:
    void Describe(Fields& fields) override;

private:
    const Sprite* _sprite = nullptr;
    const Material* _material = nullptr;
    bool _isPlain = true;
    bool _takesSpriteSize = false;
};

}  // namespace pelrook
