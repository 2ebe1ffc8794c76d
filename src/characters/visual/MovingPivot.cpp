/*
 * Turns physics contacts into markers. The contact callbacks sort what touches the character into
 * the hero's attack area, which goes through EnterWeaponShape, and map objects, which go through
 * NoteMapObject; both lead to OnCollisionEntered or OnCollisionExited, which switch signs, rings
 * and the plain shadow together. The attack and spell setters keep two flags that exclude each
 * other, and OnCollisionExited reads them to bring back the bubble that aiming has hidden. Init
 * supplies the weapon ids that choose between the signs.
 */
#include "characters/visual/MovingPivot.h"

#include "characters/Character.h"
#include "characters/objects/MapObjectShape.h"
#include "characters/weapons/WeaponShape.h"
#include "common/utils/CollectionUtils.h"
#include "data/WeaponConfigs.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"

namespace pelrook {
namespace {

// The width in world units of the body that the shadows are drawn for.
constexpr float UsualBodyWidth = 0.85f;

// Null for a collider that is no attack area, or one that is hidden.
const WeaponShape* ActiveWeaponShape(const Collider& collider) {
    const auto* shape = collider.GetNode().Find<WeaponShape>();
    return shape && shape->IsActive() ? shape : nullptr;
}

}  // namespace

PELROOK_COMPONENT(MovingPivot);

void MovingPivot::Describe(Fields& fields) {
    fields.Child(_target, "target_triangle");
    fields.Child(_targetRed, "target_triangle_red");
    fields.Child(_targetWeak, "target_weak");
    fields.Child(_targetCritical, "target_critical");
    // Bubble, number and icon are all below this node, so SetExclamationHeight moves them
    // together.
    fields.Child(_exclamationAnimator, "ExclamationAnim");
    fields.Child(_exclamationMark, "ExclamationAnim/Bubble");
    fields.Child(_damageText, "ExclamationAnim/Damage");
    fields.Child(_damageIcon, "ExclamationAnim/Icon");
    fields.Child(_shadowSelect, "ShadowSelect");
    fields.Child(_shadowSelectAvoid, "ShadowSelectAvoid");
    fields("Shadow", _shadowNode);
    fields("ShadowPicture", _shadow);
}

void MovingPivot::OnCreate() {
    // Starts from the state without aim: plain shadow on, both rings, the four signs and the
    // bubble off.
    HideTarget();
}

void MovingPivot::Init(std::vector<std::string> strongAgainstWeaponIds, std::vector<std::string> weakAgainstWeaponIds) {
    _strongAgainstWeaponIds = std::move(strongAgainstWeaponIds);
    _weakAgainstWeaponIds = std::move(weakAgainstWeaponIds);
}

void MovingPivot::SetTargetSignHeight(float targetArrowPosY) {
    for (const Ref<Node>& sign : {_target, _targetRed, _targetWeak, _targetCritical}) sign->SetLocalY(targetArrowPosY);
}

void MovingPivot::SetExclamationHeight(float exclamationPosY) {
    _exclamationAnimator->GetNode().SetLocalY(exclamationPosY);
}

// The lists are seen from the character's side: an id it is weak against shows the critical sign,
// one it is strong against the weak sign, and any other the plain one. For a blind hero these
// three stay off. The red sign is not touched here.
void MovingPivot::ShowTargetSign(const std::string& weaponId, bool isHeroBlind) {
    const bool isCritical = CollectionUtils::Contains(_weakAgainstWeaponIds, weaponId);
    const bool isWeak = CollectionUtils::Contains(_strongAgainstWeaponIds, weaponId);
    _targetCritical->SetActive(!isHeroBlind && isCritical);
    _targetWeak->SetActive(!isHeroBlind && isWeak);
    _target->SetActive(!isHeroBlind && !isCritical && !isWeak);
}

void MovingPivot::HideTargetSign() {
    for (const Ref<Node>& sign : {_target, _targetRed, _targetWeak, _targetCritical}) sign->SetActive(false);
}

void MovingPivot::SetWaitingToAttack(bool isWaiting, int damageToDeal, AttackType attackType) {
    // While a spell is announced the call is dropped whole, even one that clears, so the bubble
    // keeps the spell's icon and number.
    if (_isWaitingToCastSpell) return;
    _isWaitingToAttack = isWaiting;
    Announce(isWaiting, damageToDeal > 0 ? std::to_string(damageToDeal) : "", ToLower(ToString(attackType)));
}

void MovingPivot::SetWaitingToCastSpell(bool isWaiting, SpellType spellType, int spellParamInt1) {
    if (_isWaitingToAttack) return;
    _isWaitingToCastSpell = isWaiting;
    Announce(isWaiting, spellType == SpellType::AttackAll ? std::to_string(spellParamInt1) : "", "spell");
}

void MovingPivot::Announce(bool isWaiting, const std::string& text, const std::string& iconName) {
    _damageText->SetText(text);
    _damageIcon->SetSprite(Resources::Load<Sprite>("UI/ico_monster_attack_in-game_" + iconName));
    // The icon stands opposite the number, or alone in the middle.
    _damageIcon->GetNode().SetLocalX(text.empty() ? 0 : -_damageText->GetNode().LocalPosition().x);
    // When a caller clears its flag, the bubble goes off here and the animation is not started,
    // since the other flag cannot be set at that point.
    SetExclamationMarkActive(isWaiting);
    MaybePlayExclamationMarkAnim();
}

void MovingPivot::MaybePlayExclamationMarkAnim() {
    if (_isWaitingToAttack || _isWaitingToCastSpell) _exclamationAnimator->Play("ExclamationMark");
}

void MovingPivot::FitShadows(float width) {
    // A boss is far wider than its cell, and its ring would hide its neighbours'.
    const float scale = std::min(width / UsualBodyWidth, 1.25f);
    // A width of 0.425 gives scale 0.5 and 0.85 gives 1. From about 1.06 on the limit holds, so
    // 1.7 gives 1.25 and not 2.
    for (const Ref<SpriteRenderer>& shadow : {_shadow, _shadowSelect, _shadowSelectAvoid}) {
        shadow->GetNode().SetLocalScale(scale);
    }
}

void MovingPivot::RemoveShadows() {
    // Makes the removal last: ShowShadow passes this flag on, so a later call keeps the node off.
    _hasShadow = false;
    HideShadow();
}

void MovingPivot::SetShadowColor(Color color) {
    _shadow->SetColor(color);
}

void MovingPivot::OnCollisionEntered(const std::string& weaponId, const Character* hero) {
    // A null hero counts as one who sees, so map objects select the character without a blindness
    // check.
    const bool isSelected = !hero || !hero->IsBlind();
    ShowTargetSign(weaponId, !isSelected);
    // Under a blind hero's aim the bubble and the plain shadow stay as they were, so nothing gives
    // the aim away.
    if (isSelected) {
        HideExclamationMark();
        _shadow->SetEnabled(false);
    }
    // An NPC gets the avoid ring in place of the usual one; the two are never on together.
    const bool isToBeSpared = GetNode().Tag == Character::NPCTag;
    _shadowSelect->SetEnabled(isSelected && !isToBeSpared);
    _shadowSelectAvoid->SetEnabled(isSelected && isToBeSpared);
}

void MovingPivot::OnCollisionExited() {
    HideTargetSign();
    // Aiming hid the bubble without clearing the flags, so an attack or spell still pending is
    // announced again.
    SetExclamationMarkActive(_isWaitingToAttack || _isWaitingToCastSpell);
    _shadow->SetEnabled(true);
    _shadowSelect->SetEnabled(false);
    _shadowSelectAvoid->SetEnabled(false);
}

void MovingPivot::UpdateCollisionState() {
    if (IsMapObjectActive()) {
        OnCollisionEntered("", nullptr);
    } else {
        OnCollisionExited();
    }
}

bool MovingPivot::IsMapObjectActive() const {
    return std::ranges::any_of(_mapObjectsCollisions, [](const auto& shape) { return shape && shape->IsActive(); });
}

void MovingPivot::OnContactBegin(Collider& other) {
    if (IsAimedAtBy(other)) EnterWeaponShape(other);
    NoteMapObject(other, true);
}

void MovingPivot::OnContactStay(Collider& other) {
    // Catches an area that was hidden or had no weapon when the contact began. EnterWeaponShape
    // left _lastWeaponCollision unset then, so each further report tries again until one succeeds.
    if (!_lastWeaponCollision && IsAimedAtBy(other)) EnterWeaponShape(other);
    NoteMapObject(other, true);
}

void MovingPivot::OnContactEnd(Collider& other) {
    if (IsAimedAtBy(other)) {
        // If another part of the area still covers it, that contact's next report brings the sign back.
        _lastWeaponCollision = nullptr;
        // An area that is already hidden leaves the markers as they are; one that is still shown
        // has turned away and clears them.
        if (ActiveWeaponShape(other)) OnCollisionExited();
    }
    NoteMapObject(other, false);
}

bool MovingPivot::IsAimedAtBy(const Collider& other) const {
    return other.GetNode().Tag == "HeroWeapon" && GetNode().Tag != Character::HeroTag;
}

void MovingPivot::EnterWeaponShape(const Collider& other) {
    const WeaponShape* shape = ActiveWeaponShape(other);
    // Returns before _lastWeaponCollision is set, which is what lets OnContactStay try again.
    if (!shape || !shape->Config()) return;
    _lastWeaponCollision = other.GetNode();
    OnCollisionEntered(shape->Config()->Id, other.GetNode().GetInParents<Character>().Get());
}

void MovingPivot::NoteMapObject(const Collider& other, bool isTouching) {
    if (other.GetNode().Tag != "MapObject") return;
    const Ref<MapObjectShape> shape = other.GetNode().Get<MapObjectShape>();
    // A shape that is hidden while it still touches counts as gone; the stay reports bring that
    // change here.
    const bool counts = isTouching && shape && shape->IsActive();
    // Stay reports repeat, so the markers are refreshed only when the shape has to enter or leave
    // the list. This also keeps a shape from being listed twice.
    if (counts == CollectionUtils::Contains(_mapObjectsCollisions, shape)) return;
    if (counts) {
        _mapObjectsCollisions.push_back(shape);
    } else {
        std::erase(_mapObjectsCollisions, shape);
    }
    UpdateCollisionState();
}

}  // namespace pelrook
