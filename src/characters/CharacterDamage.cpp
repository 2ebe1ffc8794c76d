// What a character deals and what it takes: dodges, resistances, critical hits, healing and dying.
#include "characters/Hero.h"
#include "characters/IStatusBar.h"
#include "characters/visual/CharacterVisual.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "player/heroes/WeaponData.h"

namespace pelrook {
namespace {

constexpr int HighestPayingCombo = 10;

// A chance of 0 is never met, even by a draw of exactly 0.
bool IsWithin(float draw, float chance) {
    return chance > 0 && draw <= chance;
}

}  // namespace

int Character::GetDamage(int comboCount) const {
    // A combo of 0 pays the plain damage, 3 pays four times as much, and from 10 on it stays at
    // eleven times.
    auto damage = static_cast<float>((std::min(comboCount, HighestPayingCombo) + 1) * ComputeDamage());
    if (_attackCount >= 2 && Kind().LaterStrikesDamage != 1) damage *= Kind().LaterStrikesDamage;
    // Halved once, however many of these states apply at the same time.
    if (IsStun() || IsBlind() || IsElectrocuted()) damage *= 0.5f;
    // Rounding up keeps a halved blow of 1 from falling to 0.
    return CeilToInt(damage);
}

Hit Character::MakeHit(int damage) {
    return {.Attacker = this,
            .Weapon = GetCurrentWeapon(),
            .Damage = damage,
            .ContactPoint = _lastJumpPosition,
            .Type = GetAttackType()};
}

int Character::TakeDamage(const Hit& hit) {
    // Cleared before the dodge is rolled, so a dodged blow leaves no force from an earlier one
    // behind.
    _nextPushBack = {0, hit.DefaultPushBackDirection};
    Character* attacker = hit.Attacker.As<Character>().Get();
    const int comboCount = attacker ? attacker->_comboCount : 0;
    const bool isWardedOff = ApplyComboProtection(hit.Type, comboCount);
    if (RollDodge(hit, attacker)) {
        // RollDodge never succeeds without an attacker, so the pointer is valid here.
        Dodge(*attacker);
        return 0;
    }
    // A blow that is warded off still goes through the weapon rules with a damage of 0, so the
    // flags for resistance and critical hits are set for it as well.
    const int damage = ApplyWeaponRules(hit, attacker, isWardedOff || IsLockedChest() ? 0 : hit.Damage);

    // The record of the blow is complete before the HP falls, so that whatever reacts to the loss
    // or to a death finds this blow and not the one before.
    _lastAttackByPos = hit.ContactPoint;
    _lastDamageTakenByWeapon = hit.Weapon;
    _lastReceivedAttackType = hit.Type;
    _lastAttackedBy = attacker;
    _lastDamageReceived = damage;
    _nextPushBack = hit.Weapon && !hit.IgnorePushBack
                        ? Push{hit.Weapon->PushBackForce(), hit.Weapon->PushBackDirection()}
                        : Push{hit.PushBackForce, hit.DefaultPushBackDirection};

    DecreaseHP(damage);
    if (IsDead()) OnDecreaseHPKilledMe();
    FSM.OnMessage(CharacterStateMessage::CharacterDamageTaken);

    const bool isLastTarget = !attacker || !attacker->HasPendingAliveTargets();
    Events().DamagedEvent.Raise({attacker, *this, hit.Weapon, damage, comboCount, isLastTarget, hit.Type});
    // Comes after the event, so listeners are told of a deadly blow before the defender leaves the
    // map.
    if (IsDead()) RemoveFromMap();
    return damage;
}

bool Character::RollDodge(const Hit& hit, const Character* attacker) {
    if (!attacker || (IsMonster() && attacker->IsMonster())) return false;
    // These refusals come before the draw, so they use up no random number.
    if (IsPetrified() || IsFrozen() || IsBlind() || IsStatic()) return false;

    const float missRate = attacker->Kind().MissBonus + attacker->MissRate();
    const float dodgeRate = GetDodgeRate(hit.Type);
    // One draw decides both whether the blow misses and who gets the credit. With a dodge rate of
    // 0.1 and a miss rate of 0.2, a draw of 0.08 is the hero's own skill, 0.25 is a plain miss and
    // 0.4 is a hit.
    const float draw = Random::Value();
    if (!IsWithin(draw, missRate + hit.DodgeBonus + dodgeRate)) return false;
    if (IsHero() && IsWithin(draw, dodgeRate)) OnSkillActivated();
    return true;
}

void Character::Dodge(Character& attacker) {
    constexpr float Distance = 0.5f;
    constexpr float SecondsEachWay = 0.18f;

    // A dodge begun in the middle of another would return to the wrong place.
    _dodgeTweener.Complete();
    _lastAttackedBy = attacker;
    PlayAnim(AnimationState::Dodge);

    const Vec2 rest = GetPositionXY();
    const Vec2 aside = rest + DirectionBetween(attacker._lastJumpPosition, rest) * Distance;
    // Out, pause and back take 0.18 seconds each, 0.54 in all, whatever the time scale is.
    _dodgeTweener = Sequence(this)
                        .Append(Tweens::Move(Pivot(), aside, SecondsEachWay).Eased(Ease::OutCubic))
                        .AppendInterval(SecondsEachWay)
                        .Append(Tweens::Move(Pivot(), rest, SecondsEachWay).Eased(Ease::Linear))
                        .Unscaled()
                        .OnComplete(this, [this] {
                            // A death or a blow during the dodge has its own clip, which the idle
                            // one must not cut off.
                            if (!IsDead() && !IsReceivingDamage) PlayIdleAnim();
                        });
    Events().DodgedEvent.Raise(attacker, *this, GetDodgePosition());
}

Vec3 Character::GetDodgePosition() const {
    Vec3 position = GetPosition();
    // Without a status bar, the place is three quarters of the sprite's height above the
    // character.
    position.y = _statusBar ? _statusBar->GetNode().Position().y
                            : position.y + 0.75f * SpriteBounds(_visual->FacingPivot()).Height();
    return position;
}

int Character::ApplyWeaponRules(const Hit& hit, Character* attacker, int damage) {
    IsDamageResistant = IsWeaponWeakAgainstMe(hit.Weapon);
    // Set anew for each blow, and read by GetDamageAnimId to choose the big reaction. A resisted
    // or blocked blow is never critical and makes no draw.
    IsReceivingCriticalDamage =
        hit.Weapon && attacker && !IsDamageResistant && !IsComboBlocking && RollCritical(*hit.Weapon, *attacker);

    // A base damage of 8 becomes 4 when resisted and 16 when critical.
    if (IsDamageResistant) return RoundToInt(static_cast<float>(damage) * 0.5f);
    if (!IsReceivingCriticalDamage) return damage;
    Events().JoltEvent.Raise();
    return damage * 2;
}

// A weak target is always hit hard, but the draw is made all the same, so that the rolls after it stay the same.
bool Character::RollCritical(const WeaponData& weapon, Character& attacker) const {
    const bool isWeak = IsWeaponCriticalAgainstMe(&weapon);
    const float heroBonus = GetHeroCriticalHitBonus(&attacker);
    const float chance = weapon.Config.CriticalChances + GetWeaponCriticalHitBonus(&weapon) + heroBonus;
    const float draw = Random::Value();
    // The lowest part of the chance belongs to the hero's power, so a draw inside it counts as the
    // skill at work. A weak target would have been hit hard anyway, so it gives no credit.
    if (!isWeak && draw < heroBonus && IsWithin(draw, chance)) attacker.OnSkillActivated();
    return isWeak || IsWithin(draw, chance);
}

float Character::GetWeaponCriticalHitBonus(const WeaponData* weapon) {
    const auto* power = weapon ? weapon->FindPower<PowerCriticalAttack>() : nullptr;
    return power ? power->Chances01() : 0;
}

float Character::GetHeroCriticalHitBonus(const Character* hero) {
    // The cast relies on the IsHero test before it.
    const PowerData* power = hero && hero->IsHero() ? static_cast<const Hero*>(hero)->Power() : nullptr;
    if (!power || !power->As<PowerCriticalAttack>()) return 0;
    const WeaponRangeType range = power->Config.WeaponRange;
    // A range of Invalid fits everything, even bare hands. Otherwise HasWeapon has to be tested
    // before the weapon is read.
    const bool fitsWeapon =
        range == WeaponRangeType::Invalid || (hero->HasWeapon() && hero->GetCurrentWeapon()->Config.RangeType == range);
    return fitsWeapon ? power->Chances01() : 0;
}

void Character::OnIncomingAttackFinished() {
    // The flag is cleared before the idle clip is asked for, because GetIdleAnimId answers Static
    // as long as it is set.
    if (std::exchange(IsComboBlocking, false)) PlayIdleAnim();
    IsComboTeleporting = false;
}

void Character::Heal(int healAmount) {
    if (healAmount <= 0) return;
    // The event reports what was really gained: at 8 of 10 HP, healing 5 reports 2. At full HP it
    // is still raised, with 0.
    healAmount = std::min(healAmount, HPMax() - HP());
    SetHP(HP() + healAmount);
    Events().HealedEvent.Raise(*this, healAmount, false);
}

void Character::InstantKill() {
    // Goes around TakeDamage, so this path raises no DamagedEvent and leaves the record of the
    // last blow as it was.
    SetHP(0);
    RemoveFromMap();
}

void Character::ScaleToHideAndKill(float delay) {
    // Holds from the call, through the delay, until the tween has removed the character from the
    // map.
    _isShrinkingAway = true;
    Tweens::Scale(Pivot(), 0, 0.2f).Eased(Ease::InBack).Delayed(delay).OnComplete(this, [this] {
        Events().ScaleToDeadEvent.Raise(*this);
        RemoveFromMap();
        _isShrinkingAway = false;
    });
}

Tween Character::ScaleTo(Node& node, Vec2 scale) {
    return Tweens::Scale(node, scale, 0.22f);
}

}  // namespace pelrook
