// A sprite in the world, with its pivot on the node. At scale 1, 150 of its canvas units are one world unit.
#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/resources/Assets.h"

namespace pelrook {

class SpriteRenderer : public Drawable {
public:
    // Mirrors about the pivot, and leaves the node's children alone.
    bool FlipX = false;
    bool FlipY = false;

    // Whether lights fall on it.
    bool Lit = true;

    // Without a sprite it shows nothing.
    const Sprite* GetSprite() const { return _sprite; }
    void SetSprite(const Sprite* sprite) { _sprite = sprite; }
    void SetSprite(std::string_view path);

    const Material* GetMaterial() const { return _material; }
    void SetMaterial(const Material* material) { _material = material; }

    void Draw(Painter& painter) const override;

    // Without the sprite's empty margins.
    std::optional<Rect> WorldBounds() const override;

protected:
    void Describe(Fields& fields) override;

private:
    Affine SpriteToWorld() const;

    const Sprite* _sprite = nullptr;
    const Material* _material = nullptr;
};

// The box in the world around the node's position and every sprite that shows on it or below it.
Rect SpriteBounds(const Node& root);

}  // namespace pelrook
