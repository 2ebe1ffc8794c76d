/*
 * Draws a sprite, a plain rectangle or nothing, depending on whether a sprite is set and whether
 * one ever was. While a template is read, Describe works out whether the image is plain, has a
 * gradient and takes its size from the sprite. Later calls to SetSprite follow that last choice
 * and resize the node.
 */
#include "engine/ui/Image.h"

#include "engine/render/Painter.h"
#include "engine/scene/Fields.h"

namespace pelrook {
namespace {

Rect FitInside(const Rect& area, Vec2 size) {
    // The smaller ratio wins, so neither side spills over. A 50 by 50 sprite in a 200 by 100 area
    // has ratios 4 and 2, which gives a reach of 50 each way and a square of 100.
    const Vec2 reach = size * std::min(area.Width() / size.x, area.Height() / size.y) / 2.0f;
    return {area.Center() - reach, area.Center() + reach};
}

}  // namespace

PELROOK_COMPONENT(Image);

void Image::SetSprite(const Sprite* sprite) {
    _sprite = sprite;
    // Cleared even for a null sprite, which is why setting none draws nothing instead of a
    // coloured rectangle.
    _isPlain = false;
    if (_takesSpriteSize) SetNativeSize();
}

void Image::SetSprite(std::string_view path) {
    SetSprite(Resources::Load<Sprite>(path));
}

void Image::SetGradientColors(Color first, Color second) {
    GradientColor1 = first;
    GradientColor2 = second;
}

void Image::SetNativeSize() {
    if (_sprite) GetNode().SetSize(_sprite->Bounds.Size());
}

void Image::Draw(Painter& painter) const {
    Paint paint = Paint::From(GetColor() * StateTint, _material);
    if (GradientEnabled) paint.Shading = {GradientColor1, GradientColor2};

    const Affine& toWorld = GetNode().LocalToWorld();
    const Rect& area = GetNode().LocalRect();
    if (_sprite) {
        painter.DrawSprite(*_sprite, toWorld, PreserveAspect ? FitInside(area, _sprite->Bounds.Size()) : area, paint,
                           FillAmount);
    } else if (_isPlain) {
        painter.FillRect(toWorld, {area.Min, area.At({Clamp01(FillAmount), 1})}, paint);
    }
}

Vec2 Image::PreferredSize(float) const {
    return _sprite ? _sprite->Bounds.Size() : Vec2(0);
}

void Image::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields("Sprite", _sprite);
    fields("Material", _material);
    fields("PreserveAspect", PreserveAspect);
    fields("FillAmount", FillAmount);
    fields("GradientColor1", GradientColor1);
    fields("GradientColor2", GradientColor2);

    // These defaults follow from the rest of the template, which may still overrule them.
    if (fields.IsReading()) {
        const Node& node = GetNode();
        GradientEnabled = GradientColor1 != Color::White || GradientColor2 != Color::White;
        _isPlain = !_sprite;
        // Equal anchors and a zero size delta leave the node with no size of its own.
        _takesSpriteSize = node.AnchorMin() == node.AnchorMax() && node.SizeDelta() == Vec2(0);
    }
    fields("GradientEnabled", GradientEnabled);
    fields("Plain", _isPlain);
    fields("NativeSize", _takesSpriteSize);
    // Comes last, as the field NativeSize may have changed the flag, and only on reading, so that
    // writing a template does not resize the node.
    if (fields.IsReading() && _takesSpriteSize) SetNativeSize();
}

}  // namespace pelrook
