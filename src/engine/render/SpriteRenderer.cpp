/*
 * Draws a node's sprite and measures it through the same matrix, SpriteToWorld, so that flips and
 * scale change the picture and its bounds alike.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Painter.h"
#include "engine/scene/Fields.h"

namespace pelrook {

PELROOK_COMPONENT(SpriteRenderer);

void SpriteRenderer::SetSprite(std::string_view path) {
    _sprite = Resources::Load<Sprite>(path);
}

// What glows gives light and takes none.
void SpriteRenderer::Draw(Painter& painter) const {
    if (!_sprite) return;
    Paint paint = Paint::From(GetColor(), _material);
    paint.IsLit = Lit && !paint.IsAdditive;
    painter.DrawSprite(*_sprite, SpriteToWorld(), paint);
}

std::optional<Rect> SpriteRenderer::WorldBounds() const {
    if (!_sprite) return {};
    return SpriteToWorld().Bounds(_sprite->Content);
}

void SpriteRenderer::Describe(Fields& fields) {
    Drawable::Describe(fields);
    fields("Sprite", _sprite);
    fields("Material", _material);
    fields("FlipX", FlipX);
    fields("FlipY", FlipY);
    fields("Lit", Lit);
}

Affine SpriteRenderer::SpriteToWorld() const {
    constexpr float Unit = 1 / CanvasUnitsPerWorldUnit;
    // The flip's sign goes into the returned matrix and not into the node's own, so children keep
    // their facing. The origin is untouched, which keeps the pivot in place.
    const Affine& toWorld = GetNode().LocalToWorld();
    return {toWorld.X * (FlipX ? -Unit : Unit), toWorld.Y * (FlipY ? -Unit : Unit), toWorld.Origin};
}

Rect SpriteBounds(const Node& root) {
    // Starts as a point, so a tree with no showing sprite gives a box of no area at the node.
    Rect box{root.Position(), root.Position()};
    for (const Ref<SpriteRenderer>& sprite : root.GetAllInChildren<SpriteRenderer>()) {
        // A renderer without a sprite has no bounds, and uniting the box with itself leaves it as
        // it was.
        if (sprite->IsEnabled() && sprite->GetNode().IsActive()) box = box.United(sprite->WorldBounds().value_or(box));
    }
    return box;
}

}  // namespace pelrook
