/*
 * Lays the weapon, its extra pieces and the fist on the hand marks of whichever body picture is on
 * show. SetWeapon only stores what to draw; OnLateUpdate then reads the shown pose anew each time
 * and places every piece, so a change of pose or weapon needs no further call.
 */
#include "characters/visual/HeldWeapon.h"

#include "characters/weapons/WeaponTemplate.h"
#include "data/WeaponConfigs.h"
#include "engine/scene/Fields.h"

namespace pelrook {
namespace {

void Place(SpriteRenderer& renderer, const Sprite* picture, const Sprite::Mark* mark) {
    // Without a mark the piece is hidden by taking its picture away. The marks are in canvas
    // units, hence the division below.
    renderer.SetSprite(mark ? picture : nullptr);
    if (!mark || !picture) return;
    renderer.GetNode().SetLocalPosition(mark->Position / CanvasUnitsPerWorldUnit);
    renderer.GetNode().SetLocalRotation(mark->Rotation);
}

}  // namespace

PELROOK_COMPONENT(HeldWeapon);

void HeldWeapon::Describe(Fields& fields) {
    fields("Body", _body);
    fields.Child(_weaponSprite, "Weapon");
    fields.Child(_weaponSpriteExtra, "WeaponExtra");
    fields.Child(_weaponSpriteExtraAnimation, "WeaponExtraAnimation");
    fields.Child(_fist, "Fist");
}

void HeldWeapon::SetWeapon(const std::string& weaponName, const WeaponTemplate* weapon) {
    _weapon = weapon;
    _drawnPicture = Resources::Load<Sprite>("Weapons/" + weaponName + "/drawn");
    _coversTheFist = weaponName == WeaponConfigs::IRONGLOVE_ID;
    // Without a template the whole node is switched off, and the fist, being its child, goes with
    // it.
    GetNode().SetActive(weapon != nullptr);
}

void HeldWeapon::SetColor(Color color, bool fistOnly) {
    _fist->SetColor(color);
    if (fistOnly) return;
    _weaponSprite->SetColor(color);
    _weaponSpriteExtra->SetColor(color);
    _weaponSpriteExtraAnimation->SetColor(color);
}

void HeldWeapon::OnLateUpdate() {
    if (!_weapon) return;
    const auto [pose, picture] = _body->GetShown();
    const Sprite::Mark* hand = picture ? picture->FindMark("hand") : nullptr;
    const bool isAiming = pose == Pose::Aim;
    // A weapon that has no drawn picture keeps its normal one while aiming.
    Place(*_weaponSprite, isAiming && _drawnPicture ? _drawnPicture : _weapon->WeaponSprite, hand);
    Place(*_weaponSpriteExtraAnimation, _weapon->WeaponExtraAnimationSprite, isAiming ? hand : nullptr);
    // The fist is hidden under a glove that covers it and in the electrocuted pose.
    Place(*_fist, _fistPicture, _coversTheFist || pose == Pose::Electrocuted ? nullptr : hand);

    // A second piece that is pulled back to aim is an arrow, and lies on the bow. Any other is for the other hand.
    const Sprite::Mark* extra = picture ? picture->FindMark("offhand") : nullptr;
    // In the aiming pose the animated piece takes this one's place, and in the shooting pose
    // neither is shown. In other poses it lies at the same mark as the weapon.
    if (_weapon->WeaponExtraAnimationSprite) extra = isAiming || pose == Pose::Shoot ? nullptr : hand;
    Place(*_weaponSpriteExtra, _weapon->WeaponExtraSprite, extra);
}

}  // namespace pelrook
