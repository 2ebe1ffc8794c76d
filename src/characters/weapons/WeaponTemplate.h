// The record of how one weapon looks: in the hand, on its button, in flight and as an attack area.
#pragma once

#include <string>
#include <string_view>

#include "engine/resources/Assets.h"
#include "engine/scene/Node.h"

namespace pelrook {

// Any field may be null.
class WeaponTemplate : public Component {
public:
    // Null when that weapon has none.
    static const WeaponTemplate* Load(std::string_view weaponId);

    const Sprite* WeaponSprite = nullptr;
    const Sprite* WeaponSpriteBroken = nullptr;
    const Sprite* WeaponSpriteUI = nullptr;
    const Sprite* WeaponSpriteBrokenUI = nullptr;
    const Sprite* WeaponExtraSprite = nullptr;
    const Sprite* WeaponExtraSpriteBroken = nullptr;
    const Sprite* WeaponExtraAnimationSprite = nullptr;
    const Sprite* WeaponExtraSpriteUI = nullptr;

    // Its polygons are the area's colliders and its marks are the area's pivots, so what shows is what is hit.
    const Sprite* WeaponShapeSprite = nullptr;
    const Sprite* WeaponShapeOverlaySprite = nullptr;

    const Node* ImpactFX = nullptr;
    const Node* Projectile = nullptr;
    const Node* ProjectileLandingFX = nullptr;

    // Shown at the board's centre while the area turns.
    const Node* ShapeField = nullptr;

protected:
    void Describe(Fields& fields) override;
};

}  // namespace pelrook
