/*
 * Finds a weapon's record by its id and ties the record's named entries to the fields that other
 * classes read. Load hands out a shared const record to look things up in, not a node placed in
 * the scene.
 */
#include "characters/weapons/WeaponTemplate.h"

#include <fmt/core.h>

#include "engine/scene/Fields.h"

namespace pelrook {

PELROOK_COMPONENT(WeaponTemplate);

const WeaponTemplate* WeaponTemplate::Load(std::string_view weaponId) {
    // The id names both folder and record: "Axe" gives "Weapons/Axe/Axe".
    return Resources::Load<WeaponTemplate>(fmt::format("Weapons/{0}/{0}", weaponId));
}

void WeaponTemplate::Describe(Fields& fields) {
    fields("WeaponSprite", WeaponSprite);
    fields("WeaponSpriteBroken", WeaponSpriteBroken);
    fields("WeaponSpriteUI", WeaponSpriteUI);
    fields("WeaponSpriteBrokenUI", WeaponSpriteBrokenUI);
    fields("WeaponExtraSprite", WeaponExtraSprite);
    fields("WeaponExtraSpriteBroken", WeaponExtraSpriteBroken);
    fields("WeaponExtraAnimationSprite", WeaponExtraAnimationSprite);
    fields("WeaponExtraSpriteUI", WeaponExtraSpriteUI);
    fields("WeaponShapeSprite", WeaponShapeSprite);
    fields("WeaponShapeOverlaySprite", WeaponShapeOverlaySprite);
    fields("ImpactFX", ImpactFX);
    fields("Projectile", Projectile);
    fields("ProjectileLandingFX", ProjectileLandingFX);
    fields("ShapeField", ShapeField);
}

}  // namespace pelrook
