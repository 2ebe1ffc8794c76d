/*
 * Carries an attack through approach, blow and aftermath. MoveTowardOpponent builds a tween
 * sequence whose end calls StartAttackEndPhase, which fixes the damage and the impact, lands the
 * blow after a delay and calls Recover. Recover settles which way the attacker walks on and hands
 * the landing animation a callback, which finishes the attack at once or after a counterattack.
 * Either way OnAttackFinished comes before the trap check. The targets are kept by the character,
 * not here, so IsOver and its helpers read them from there.
 */
#include "characters/attacks/CharacterAttackingPhase.h"

#include "characters/Hero.h"
#include "characters/Monster.h"
#include "characters/traps/Trap.h"
#include "characters/visual/CharacterVisual.h"
#include "characters/weapons/WeaponShapes.h"
#include "common/utils/RoutineExtensions.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/tween/Tweens.h"
#include "player/heroes/Powers.h"

namespace pelrook {
namespace {

constexpr int SpikeCounterDamage = 20;
constexpr int DefaultGasDamage = 5;

// A hero whose power is the gas counter sets the amount; for any other defender it is 5.
int GetGasDamage(Character& defender) {
    const Ref<Hero> hero = Ref(defender).As<Hero>();
    const auto* gas = hero && hero->Power() ? hero->Power()->As<PowerPoisonGasCounter>() : nullptr;
    return gas ? gas->GetGasDamage() : DefaultGasDamage;
}

}  // namespace

// Has to be called before the other methods, which use the character without a null test. Returns
// the phase itself, so that calls can be chained.
CharacterAttackingPhase& CharacterAttackingPhase::Init(Character& character) {
    _character = character;
    return *this;
}

// Having struck the last target is not enough: the attacker must also be back home, with no jump
// running and no map object pending.
bool CharacterAttackingPhase::IsOver() const {
    return !IsHandlingMapObjects() && IsHeroDoneWithCharacterTargets() && !IsJumping();
}

// The target now being dealt with counts as well as those still waiting, so both must be cleared
// before the attack can end.
bool CharacterAttackingPhase::IsCharacterAttacking() const {
    return !_character->PendingCharacterTargets.empty() || _character->CurrentAttackTarget;
}

bool CharacterAttackingPhase::IsHandlingMapObjects() const {
    return !_character->PendingMapOjectTargets.empty();
}

bool CharacterAttackingPhase::IsHeroDoneWithCharacterTargets() const {
    return !IsCharacterAttacking() && _character->IsAtHome();
}

// ---- The jump

void CharacterAttackingPhase::MoveTowardOpponent() {
    // A second volley of kunai begins while the first jump still hangs.
    _jumpingAnimation.Kill();
    _jumpingAnimation = Sequence(this);
    // The jump runs on unscaled time, as JumpingMoveXY does. With only one of them scaled, the arc
    // and the path over the ground would drift apart.
    _jumpingAnimation.Unscaled().OnComplete(this, &CharacterAttackingPhase::OnJumpingCompleted);

    if (_character->HasWeapon() && !_character->IsMeleeWeapon() && !_character->IsKunaiWeapon()) {
        Log::Error(
            "Didn't expecting to reach this.. Though it was some legacy stuffs.... _character = {}, weapon: {}, while "
            "att phase: {}",
            _character->ToString(), _character->GetCurrentWeaponId(), TypeName(typeid(*this)));
        // With no jump there is no peak to give the warning, so it goes out here. The blow still
        // follows after 0.1 seconds, through the sequence's completion.
        WarnTarget();
        _jumpingAnimation.AppendInterval(0.1f);
        return;
    }

    const float duration = _character->IsChargedThroughtAttack() ? 0.4f : _character->AttackMovementDuration();
    // The speed is chosen to cover the whole way within the jump: 1.5 units in 0.4 seconds makes
    // 3.75 units a second.
    _jumpingMovingSpeed = glm::distance(Vec2(_character->AttackingTargetPos()), _character->GetPositionXY()) / duration;
    _character->Events().AttackMovementStartedEvent.Raise(*_character);
    // Must be appended before the jump, since the sequence plays its parts in the order they were
    // added.
    if (_character->Kind().SquashesBeforeJump) AppendSquash();
    AppendJump(duration);
}

void CharacterAttackingPhase::AppendSquash() {
    _character->Visual().HideUI();
    // Read before the squash begins, so that the callback can restore it exactly. The squash
    // multiplies it, 1 by 1 becoming 1.2 by 0.8, and so keeps the sign of a mirrored pivot.
    const Vec2 scale = _character->Pivot().LocalScale();
    _jumpingAnimation.Append(Tweens::Scale(_character->Pivot(), scale * Vec2(1.2f, 0.8f), 0.15f))
        .AppendCallback([this, scale] {
            _character->Pivot().SetLocalScale(scale);
            _character->PlayAnim(AnimationState::AttackMelee);
        });
}

// Only the inner pivot rises and falls. The character itself is moved over the ground by
// JumpingMoveXY, which runs with the updates of both halves.
void CharacterAttackingPhase::AppendJump(float duration) {
    Node& pivot = _character->Visual().JumpingPivot();
    const Tween up = Tweens::LocalMoveY(pivot, GetJumpingOffsetY(), duration / 2).Eased(Ease::OutCirc);
    const Tween down = Tweens::LocalMoveY(pivot, 0, duration / 2).Eased(Ease::InCirc);
    _jumpingAnimation.Append(up).AppendCallback([this] { OnJumpingPeakReached(); });
    // A kunai thrower jumps on the spot: it hangs 0.4 seconds at the peak, after the target has
    // been warned, and no update moves it toward the target.
    if (_character->IsKunaiWeapon()) {
        _jumpingAnimation.AppendInterval(0.4f).AppendCallback(
            [this] { _character->PlayAnim(AnimationState::Landing); });
    } else {
        _jumpingDistanceLeft = _jumpingMovingSpeed * duration;
        up.OnUpdate(this, &CharacterAttackingPhase::JumpingMoveXY);
        down.OnUpdate(this, &CharacterAttackingPhase::JumpingMoveXY);
    }
    _jumpingAnimation.Append(down);
}

// A height of 0 turns the jump into a run along the ground, with the timing and the peak callback
// unchanged.
float CharacterAttackingPhase::GetJumpingOffsetY() const {
    if (_character->IsKunaiWeapon()) return 0.4f;
    return _character->CanJump() ? 0.5f : 0;
}

// The distance is counted off, since the frames do not add up to the jump's duration exactly.
void CharacterAttackingPhase::JumpingMoveXY() {
    // The cap prevents overshooting: with 0.02 units left and a frame worth 0.06, the character
    // moves 0.02. The count holds only while MovementDirection has length 1.
    const float step = std::min(_jumpingMovingSpeed * Clock::UnscaledDeltaTime(), _jumpingDistanceLeft);
    _jumpingDistanceLeft -= step;
    _character->SetPosition(_character->GetPositionXY() + _character->MovementDirection() * step);
}

void CharacterAttackingPhase::OnJumpingPeakReached() {
    WarnTarget();
}

// An attack aimed at a cell may have no current target, and then nobody is warned.
void CharacterAttackingPhase::WarnTarget() const {
    const Ref<Entity> target = _character->CurrentAttackTarget;
    if (target) target->OnIncomingAttack(*_character, _character->GetComboCount());
}

void CharacterAttackingPhase::OnJumpingCompleted() {
    _character->ResetRotation();
    StartAttackEndPhase();
}

// ---- The blow

void CharacterAttackingPhase::StartAttackEndPhase() {
    // Damage and impact are taken now and captured, so that a change of target or combo during the
    // delay does not alter the blow under way.
    const int damage = _character->GetDamage();
    _character->PlayAnim(_character->GetAttackAnimation());
    const Impact impact = FindImpact();

    const bool isQuickShot = _character->Kind().QuickShot;
    const float delay = isQuickShot ? 0.15f : _character->IsRangedAttack() ? 0.25f : 0;
    RoutineExtensions::Execute(this, delay, [this, impact, damage] {
        // Whether the target can be reached is asked after the delay, since it may teleport
        // meanwhile. Recover runs even when the blow does not land, or the attack would never
        // finish.
        if (CanReach(impact.Defender)) LandBlow(impact, damage);
        Recover(impact);
    });
    _character->MaybeThrowProjectiles(damage, impact.Defender, impact.Position, isQuickShot ? 0.35f : 0.2f);
}

CharacterAttackingPhase::Impact CharacterAttackingPhase::FindImpact() const {
    // An aimed cell takes precedence over the current target, and it alone brings traps into the
    // impact. Its occupant may be null, in which case the blow hits the ground.
    if (const Cell* cell = _character->CurrentCellAttackTarget) {
        return {cell->OccupiedBy(), cell->ToMapPos(), cell->OccupiedByTraps()};
    }
    if (const Ref<Entity> target = _character->CurrentAttackTarget) return {target, target->GetPosition()};
    Log::Warning("{} has lost its target, and strikes the air", _character->ToString());
    return {.Position = _character->AttackingTargetPos()};
}

bool CharacterAttackingPhase::CanReach(const Ref<Entity>& defender) const {
    const Ref<Character> character = defender.As<Character>();
    // A null defender, or one that is no character, counts as reachable, so LandBlow still shows
    // its effects and raises its events.
    return !character || !character->HasTeleported() || _character->IsCounterAttacking();
}

void CharacterAttackingPhase::LandBlow(const Impact& impact, int damage) {
    CharacterEvents& events = _character->Events();
    const MonsterBlowEffect effect = _character->Kind().BlowEffect;
    if (effect == MonsterBlowEffect::ToxicCloud) {
        events.ToxicCloudSpawnedEvent.Raise(_character->GetPosition(), impact.Position);
    } else if (effect == MonsterBlowEffect::BlueFlame) {
        events.KingPhantomAttackedEvent.Raise(_character->GetPosition(), impact.Position);
    }
    // The cloud and the flame above appear even if the blow deals nothing, but a stun needs damage
    // dealt and a hero who survived it.
    if (StrikeInCombo(impact.Defender, damage) == 0 || !_character->Kind().Stuns) return;
    if (const Ref<Hero> hero = impact.Defender.As<Hero>(); hero && !hero->IsDead()) hero->SetStunTurn(1);
}

int CharacterAttackingPhase::StrikeInCombo(const Ref<Entity>& defender, int damage) const {
    const int combo = _character->GetComboCount();
    // The first blow of a series has a count of 0, so the waiting targets decide: count 0 with two
    // pending is part of a combo, count 0 with none is a single blow.
    const bool isDoingCombo = combo > 0 || !_character->PendingCharacterTargets.empty();
    _character->Events().AttackThrownEvent.Raise(
        {*_character, defender.Get(), combo, isDoingCombo, _character->GetAttackType()});
    // Stands after the event on purpose: listeners hear of blows at the air and of area attacks
    // too, though neither deals damage here.
    if (!defender || _character->IsAreaAttack()) return 0;

    const int dealt = defender->TakeDamage(_character->MakeHit(damage));
    // The count is read anew, since TakeDamage has run in between. From a count of 2 on, the blows
    // cost the weapon nothing, and neither does one that deals no damage.
    if (dealt > 0 && _character->GetComboCount() <= 1 && defender->DamageToWeapon() > 0) {
        _character->WeaponTakingDamage(defender->DamageToWeapon());
    }
    return dealt;
}

void CharacterAttackingPhase::RaiseAttackThrown(const Ref<Entity>& defender) const {
    _character->Events().AttackThrownEvent.Raise(
        {.Attacker = *_character, .Defender = defender.Get(), .Type = _character->GetAttackType()});
}

// Raises no event itself; a caller that wants listeners to know uses RaiseAttackThrown first.
int CharacterAttackingPhase::Strike(const Ref<Entity>& defender) const {
    return defender ? defender->TakeDamage(_character->MakeHit(_character->GetDamage())) : 0;
}

// ---- The aftermath

void CharacterAttackingPhase::Recover(const Impact& impact) {
    // What the landing callback needs is worked out here and captured by value, because it may run
    // when the attacker has already moved on to other settings.
    const AttackType attackType = _character->GetAttackType();
    const Ref<Character> defender = impact.Defender.As<Character>();
    const Ref<Monster> monster = defender.As<Monster>();
    // Spikes answer melee blows alone, and only while the monster is blocking combos.
    const bool isMonsterBlockingTrap = monster && monster->GetProtectionType() == ProtectionType::CombosTrap &&
                                       monster->IsComboBlocking && attackType == AttackType::Melee;
    const bool canCounterWithGas = defender && defender->CanReleaseGasOnCounter(*_character);
    const Action checkForTraps(this, [=, this] { CheckForTraps(impact.TrapsThere, attackType); });
    const Action onLanded(
        this, [=, this] { FinishOrBeCountered(defender, isMonsterBlockingTrap, canCounterWithGas, checkForTraps); });
    _character->PlayAttackLandingAnimation(onLanded, !impact.TrapsThere.empty());

    // An area attacker turns back only if it was already on its way back. One that retreats but
    // has targets pending keeps its direction for now, and turns with the last of them.
    const bool retreats =
        _character->CanGoBackward() && (!_character->IsAreaAttack() || _character->WasGoingBackward());
    if (!retreats) {
        _character->SetMovingForward();
    } else if (_character->PendingCharacterTargets.empty()) {
        _character->SetMovingBackward();
    }
    _character->ResetAttackAttemptCount();
}

void CharacterAttackingPhase::ResumeWalk() const {
    _character->ResumeFormerDirection();
    _character->ResetAttackAttemptCount();
}

// The way out for phases with an aftermath of their own. No spikes are considered, hence the
// false, and a defender that is no character simply cannot counter.
void CharacterAttackingPhase::Conclude(const Ref<Entity>& defender, Action checkForTraps) {
    const Ref<Character> character = defender.As<Character>();
    const bool canCounterWithGas = character && !character->IsDead() && character->CanReleaseGasOnCounter(*_character);
    FinishOrBeCountered(character, false, canCounterWithGas, std::move(checkForTraps));
}

// The check is a copy: the landing callback that passes its own may be gone once the attack is finished.
void CharacterAttackingPhase::FinishOrBeCountered(
    const Ref<Character>& defender, bool isMonsterBlockingTrap, bool canCounterWithGas,
    Action checkForTraps) {  // NOLINT(performance-unnecessary-value-param)
    // Tested again because the defender may have died between the blow and the landing. The
    // routine finishes the attack itself, so returning here keeps that from happening twice.
    if ((isMonsterBlockingTrap || canCounterWithGas) && defender && !defender->IsDead()) {
        StartRoutine(HandlingCounterAttackCR(defender, isMonsterBlockingTrap, canCounterWithGas, checkForTraps));
        return;
    }
    _character->OnAttackFinished(defender);
    checkForTraps();
}

void CharacterAttackingPhase::CheckForTraps(const Traps& traps, AttackType attackType) const {
    const bool ignorePushBack = attackType == AttackType::Charge || attackType == AttackType::ChargeThrough;
    for (const Ref<Trap>& trap : traps) {
        // The list was captured before the landing, and a trap in it may be gone by now.
        if (trap) trap->OnAttackedByCharacter(*_character, ignorePushBack);
    }
}

// The wait ends in the same frame as the attacker's damaged state. Routines run before updates, so the attack on this
// defender is finished before that state can begin one on the next.
Routine CharacterAttackingPhase::HandlingCounterAttackCR(Ref<Character> defender, bool isMonsterBlockingTrap,
                                                         bool canCounterWithGas, Action checkForTraps) {
    TakeCounterAttack(*defender, isMonsterBlockingTrap, canCounterWithGas);
    // A survivor waits out its damaged animation and a dead hero is brought home first. A dead
    // monster waits for nothing, and its attack finishes at once.
    if (!_character->IsDead()) {
        co_await Seconds(Character::DamagedAnimDuration);
    } else if (_character->IsHero()) {
        co_await SlideHomeCR();
    }
    _character->OnAttackFinished(defender);
    checkForTraps();
}

void CharacterAttackingPhase::TakeCounterAttack(Character& defender, bool isMonsterBlockingTrap,
                                                bool canCounterWithGas) const {
    // Starts out as the spikes' or the default gas hit; the branch below puts in the defender's
    // own gas damage. NeverDodged makes the counter certain to strike.
    Hit counter{.Attacker = defender,
                .Damage = isMonsterBlockingTrap ? SpikeCounterDamage : DefaultGasDamage,
                .ContactPoint = defender.GetLastJumpPosition(),
                .Type = isMonsterBlockingTrap ? AttackType::Melee : AttackType::Ranged,
                .DodgeBonus = Hit::NeverDodged};
    if (canCounterWithGas && !_character->IsDead()) {
        const Vec2 position = _character->GetPositionXY();
        CharacterEvents& events = defender.Events();
        counter.Damage = GetGasDamage(defender);
        events.SkillActivatedEvent.Raise(defender, defender.GetPosition());
        events.GasCounterSpawnedEvent.Raise({position, GridCircle::GetPositionZ(position) - 0.01f});
        // The attacker is now the one under attack, so it gets the same warning that it gives its
        // own targets, with a combo count of 0.
        _character->OnIncomingAttack(defender, 0);
        events.AttackThrownEvent.Raise({.Attacker = defender, .Defender = _character.Get(), .Type = counter.Type});
    }
    _character->TakeDamage(counter);
    // Closes the warning given above. Spikes give none, so they have nothing to close.
    if (canCounterWithGas) _character->OnIncomingAttackFinished();
}

Routine CharacterAttackingPhase::SlideHomeCR() const {
    constexpr float LongestSlide = 0.38f;
    const Vec2 start = _character->GetPositionXY();
    const Vec2 home = _character->HomePosition();
    // A quarter of a second for each unit, up to the limit: 1 unit takes 0.25 seconds, while 2
    // units would take 0.5 and are cut to 0.38.
    const float duration = std::min(0.25f * glm::distance(start, home), LongestSlide);
    for (float timer = 0; timer < duration; timer += Clock::FixedStep) {
        _character->SetPosition(Lerp(start, home, timer / duration));
        co_await NextFrame();
    }
    // The loop stops short of the full way, so the end is set exactly. When the hero is already
    // home, the duration is 0 and the loop, with its division, is skipped.
    _character->SetPosition(home);
    // Makes up for a short slide, so that the whole takes about 0.88 seconds at any distance: 0.25
    // + 0.13 + 0.5 for one unit.
    co_await Seconds(LongestSlide - duration + 0.5f);
}

void CharacterAttackingPhase::HideMarkers() const {
    _character->Visual().HideUI();
    _character->Visual().HideShadow();
}

void CharacterAttackingPhase::ShowMarkers() const {
    _character->Visual().ShowUI();
    _character->Visual().ShowShadow();
}

Tween CharacterAttackingPhase::ScaleTo(Vec2 scale) const {
    return Tweens::Scale(_character->Pivot(), scale, 0.25f);
}

// ---- The hero's targets

CharacterAttackingPhase::Entities CharacterAttackingPhase::GetWeaponTouchedEntities(const WeaponShapes& weaponShapes,
                                                                                    const Tags& tags) {
    return Entity::OwnersOf(weaponShapes.GetLastTouchedObjects(tags));
}

std::map<int, CharacterAttackingPhase::Entities> CharacterAttackingPhase::GetWeaponTouchedEntitiesWithColliderIndexes(
    const WeaponShapes& weaponShapes, const Tags& tags) {
    // Keeps the hits of each collider apart, where GetWeaponTouchedEntities puts them all in one
    // list.
    std::map<int, Entities> entities;
    for (const auto& [index, data] : weaponShapes.GetLastTouchedObjectsWithData(tags)) {
        entities[index] = Entity::OwnersOf(data.TouchedObjects);
    }
    return entities;
}

void CharacterAttackingPhase::FaceAttackArea(const WeaponShapes& weaponShapes) const {
    // Needs an entry 1 among the collider centres.
    _character->LookAt(weaponShapes.GetCollidersCenter().at(1));
}

void CharacterAttackingPhase::SortByDistance(Entities& entities) const {
    // The list must hold no null, since each position is read without a test.
    std::ranges::stable_sort(entities, {}, [this](const Ref<Entity>& entity) {
        return glm::distance(_character->GetPositionXY(), entity->GetPositionXY());
    });
}

void CharacterAttackingPhase::SortByHP(Entities& entities) {
    std::ranges::stable_sort(entities, {}, [](const Ref<Entity>& entity) {
        const Ref<Character> character = entity.As<Character>();
        // False sorts before true, so the first field puts the protected, and whatever is no
        // character, at the end. Then HP decides, and at equal HP one not waiting to attack comes
        // first: 3 HP idle, 3 HP waiting, 8 HP, protected.
        if (!character || character->HasComboProtection()) return std::tuple(true, 0, false);
        return std::tuple(false, character->HP(), character->IsWaitingToAttack());
    });
}

// ---- Attacks from a standstill

void CharacterAttackingPhase::StrikeAfter(float seconds) {
    // This sequence is not kept in _jumpingAnimation, so IsJumping stays false during the wait.
    // The call is virtual, and a subclass's own blow is the one that runs.
    Sequence(this).AppendInterval(seconds).OnComplete(this, &CharacterAttackingPhase::StartAttackEndPhase);
}

void CharacterAttackingPhase::StrikeAfterWindUp() {
    const AnimationState windUp = _character->GetJumpAnimation();
    // An attacker without a jump clip still pauses for 0.1 seconds.
    StrikeAfter(windUp == AnimationState::Invalid ? 0.1f : _character->Visual().GetAnimDuration(ToString(windUp)));
}

}  // namespace pelrook
