// Which way a character faces, and which clip it plays for what it is doing.
#include "characters/Character.h"
#include "characters/visual/CharacterVisual.h"
#include "engine/core/Log.h"

namespace pelrook {
namespace {

using enum AnimationState;

// The clip whose name is the stem followed by a weapon's or a monster's id.
std::optional<AnimationState> FindVariant(const std::string& stem, const std::string& id) {
    // EnumFromName yields an empty optional when no clip bears the joined name, so a missing
    // variant is an ordinary result and callers fall back on a general clip.
    return EnumFromName<AnimationState>(stem + id);
}

}  // namespace

// Mirrors the sprite by the sign of its x scale. Taking the absolute value first keeps a second
// call from undoing the first: a scale of (1.2, 1.2) with the position to the left becomes (-1.2,
// 1.2), and stays so when called again.
void Character::LookAt(Vec2 position) {
    const Vec2 scale = _visual->FacingPivot().LocalScale();
    SetLocalScale({Sign(position.x - GetPosition().x) * std::abs(scale.x), scale.y});
}

void Character::SetLocalScale(Vec2 scale) {
    _visual->FacingPivot().SetLocalScale(scale);
}

void Character::RotateToward(Vec2 point) {
    const Vec2 direction = DirectionBetween(GetPositionXY(), point);
    // atan2 gives 0 for a point straight to the right, so the 90 degrees added make a point
    // straight below the unrotated pose: -90 + 90 = 0, while one to the right gives 90.
    _visual->FacingPivot().SetLocalRotation(ToDegrees(std::atan2(direction.y, direction.x)) + 90);
}

void Character::ResetRotation() {
    _visual->FacingPivot().SetLocalRotation(0);
}

void Character::PlayAnim(AnimationState anim) {
    // Petrified and frozen characters skip the weapon's variant, so the clip they were given plays
    // as it is.
    if (HasWeapon() && !IsPetrified() && !IsFrozen()) {
        anim = FindVariant(pelrook::ToString(anim), GetCurrentWeaponId()).value_or(anim);
    }
    // Invalid is how the getters below say that no clip fits. It is dropped here, which leaves the
    // visual on whatever it was playing.
    if (anim != JumpPeakReached && anim != Invalid) _visual->PlayAnim(pelrook::ToString(anim));
}

// The order of the tests is the priority: petrified beats frozen, and both beat blocking. The stun
// clips are for heroes, so a stunned monster falls through to the weapon tests.
AnimationState Character::GetIdleAnimId() const {
    if (IsPetrified()) return IdlePetrified;
    if (IsFrozen()) return Frozen;
    if (IsComboBlocking || IsStatusBlocking()) return Static;
    if (IsHero() && (IsStun() || IsElectrocuted())) return IsRangedWeapon() ? StunRanged : Stun;
    if (IsRangedWeapon()) return IdleRanged;
    return IsSlingshotWeapon() ? IdleSlingshot : Idle;
}

// The first match wins, so a hero hit by an electrocuting attacker shows that even when petrified.
// The attacker may be null.
AnimationState Character::GetDamageAnimId(const Character* attacker, AttackType attackType) const {
    if (attackType == AttackType::Underwater) return GetIdleAnimId();
    if (IsMonster() && IsComboBlocking) return Static;
    if (IsMonster() && IsComboTeleporting) return Invalid;
    if (IsHero() && attacker && attacker->Kind().Electrocutes) return DamagedElectrocuted;
    if (IsPetrified()) return DamagedPetrified;
    // Tested before the frozen state, so a critical or deadly blow shows the big reaction even on
    // a frozen character.
    if (IsReceivingCriticalDamage || IsDead()) return DamagedBig;
    if (IsFrozen()) return Frozen;
    return IsMonster() ? FindVariant("Damaged", Id()).value_or(Damaged) : Damaged;
}

AnimationState Character::GetJumpAnimation() const {
    // The variant is looked up for everyone but used for monsters alone, for which it overrides
    // the weapon tests below.
    if (const auto own = FindVariant("Jump", Id()); own && IsMonster()) return *own;
    if (!HasWeapon() || IsMeleeWeapon()) return Jump;
    if (IsRangedWeapon()) return JumpRanged;
    return IsBombWeapon() ? Idle : Invalid;
}

AnimationState Character::GetAttackAnimation() const {
    if (const auto own = FindVariant("Attack", Id()); own && IsMonster()) return *own;
    if (IsAreaAttack()) return Kind().BreathesWithMeleeClip ? AttackMelee : AttackFire;
    if (!HasWeapon() || IsMeleeWeapon()) return AttackMelee;
    if (IsRangedWeapon()) return AttackRanged;
    if (IsSlingshotWeapon()) return AttackSlingshot;
    Log::Warning("Attack animation is missing for this kind of weapons/monster. Character id = {}, weapon: {}", Id(),
                 GetCurrentWeaponId());
    return Idle;
}

AnimationState Character::GetCastingAnimId() const {
    return FindVariant("Casting", Id()).value_or(Casting);
}

AnimationState Character::GetDowncastAnimId() const {
    if (IsPetrified()) return IdlePetrified;
    if (IsFrozen()) return Frozen;
    // The weapon's id sits in the middle of the name: an id of "Axe" would look for
    // DowncastAxeIntro, then settle for DowncastIntro.
    return FindVariant("Downcast", GetCurrentWeaponId() + "Intro").value_or(DowncastIntro);
}

}  // namespace pelrook
