/*
 * Turns the entities under a weapon's attack area into an ordered list of targets and runs the
 * attack on them. Both Init methods go through ChooseTargets, which fills the hero's pending
 * lists. The plain weapon phase then hands over to StartAttack. The kunai phase copies the pending
 * characters into its own list and waits for the peak of the jump, where StartAttackEndPhase
 * schedules a throw and a hit for each target. The hit of the last target in the list finishes the
 * attack.
 */
#include "characters/attacks/WeaponPhases.h"

#include "characters/Monster.h"
#include "characters/objects/MapObjectShape.h"
#include "common/utils/CollectionUtils.h"
#include "common/utils/RoutineExtensions.h"
#include "engine/core/Log.h"

namespace pelrook {
namespace {

// The interval is longer than the flight, so each hit is dealt before the next throw: the first
// lands at 0.1 s, the second throw leaves at 0.15 s.
constexpr float KunaiInterval = 0.15f;
constexpr float KunaiFlightDuration = 0.1f;

bool IsGone(const Ref<Entity>& entity) {
    return !entity || entity->IsDead() || !entity->CurrentCell();
}

}  // namespace

CharacterAttackingPhaseWeapon& CharacterAttackingPhaseWeapon::Init(Character& character,
                                                                   const WeaponShapes& weaponShapes) {
    _character = character;
    if (!character.PendingCharacterTargets.empty()) {
        Log::Warning("{} is already attacking monsters...", character.ToString());
    }
    ChooseTargets(weaponShapes);
    // Map objects alone do not start an attack; only pending characters do.
    if (!character.PendingCharacterTargets.empty()) character.StartAttack();
    return *this;
}

void CharacterAttackingPhaseWeapon::ChooseTargets(const WeaponShapes& weaponShapes) const {
    Entities targets = GetWeaponTouchedEntities(weaponShapes, {Character::MonsterTag, Character::NPCTag});
    std::erase_if(targets, IsGone);
    SortByDistance(targets);
    // Sorting by HP comes after sorting by distance, so HP has the last word on the order of the
    // blows.
    SortByHP(targets);
    _character->SetAttackTargets(targets);

    Entities mapObjects = GetWeaponTouchedEntities(weaponShapes, {MapObjectShape::Tag});
    SortByDistance(mapObjects);
    _character->SetMapObjectTargets(std::move(mapObjects));
}

CharacterAttackingPhaseKunai& CharacterAttackingPhaseKunai::Init(Character& character,
                                                                 const WeaponShapes& weaponShapes) {
    _character = character;
    ChooseTargets(weaponShapes);
    // The phase needs a list of its own, because HitEntity removes targets from the pending one
    // while later throws are still to come.
    CollectionUtils::AddRange(_targetEntities, character.PendingCharacterTargets);
    if (_targetEntities.empty()) return *this;

    character.SetCurrentTarget(_targetEntities.front());
    FaceAttackArea(weaponShapes);
    character.FSM.OnMessage(CharacterStateMessage::CharacterAttackBegin);
    return *this;
}

void CharacterAttackingPhaseKunai::OnJumpingPeakReached() {
    CharacterAttackingPhase::OnJumpingPeakReached();
    StartAttackEndPhase();
}

// Landing only restores the hero's pose. The attack itself ends in HitEntity, with
// OnAttackFinished.
void CharacterAttackingPhaseKunai::OnJumpingCompleted() {
    _character->ResetRotation();
    _character->FSM.GoToState(CharacterState::StateIdle);
}

void CharacterAttackingPhaseKunai::StartAttackEndPhase() {
    _character->PlayAnim(_character->GetAttackAnimation());
    // With three targets the throws come at 0, 0.15 and 0.3 s and the hits at 0.1, 0.25 and 0.4 s.
    // The lambdas hold their own copy of the Ref and the index, as both go out of scope before
    // they run.
    for (size_t i = 0; i < _targetEntities.size(); ++i) {
        const Ref<Entity> entity = _targetEntities[i];
        const float delay = KunaiInterval * static_cast<float>(i);
        RoutineExtensions::Execute(this, delay, [=, this] { ThrowAt(entity); });
        RoutineExtensions::Execute(this, delay + KunaiFlightDuration,
                                   [=, this] { HitEntity(entity, i == 0, i + 1 == _targetEntities.size()); });
    }
    RoutineExtensions::Execute(this, KunaiFlightDuration,
                               [this] { _character->PlayAttackLandingAnimation({}, false); });
}

void CharacterAttackingPhaseKunai::ThrowAt(const Ref<Entity>& entity) const {
    if (IsGone(entity)) return;
    _character->MaybeThrowProjectiles(_character->GetDamage(), entity, entity->GetPosition(), 0.2f);
}

// Runs for a target that is gone too: the blow is skipped, but the pending list is still tidied,
// and a last target still finishes the attack.
void CharacterAttackingPhaseKunai::HitEntity(const Ref<Entity>& entity, bool isFirst, bool isLast) {
    const int damage = _character->GetDamage();
    if (!IsGone(entity) && entity != _character->CurrentAttackTarget) _character->SetCurrentTarget(entity);
    if (!IsGone(entity) && CanReach(entity)) {
        // The first was warned at the top of the jump.
        if (!isFirst) entity->OnIncomingAttack(*_character, _character->GetComboCount());
        StrikeInCombo(entity, damage);
    }
    if (!_character->RemovePendingTarget(entity) && entity) {
        Log::Warning("StartAttackEndPhase() wasn't able to remove {} from the pending target...", entity->ToString());
    }
    std::erase_if(_character->PendingCharacterTargets, IsGone);

    const Ref<Monster> monster = entity.As<Monster>();
    if (isLast) {
        // A last target that is a combo-blocking monster holds back the end of the attack by 0.4
        // s.
        RoutineExtensions::Execute(this, monster && monster->IsComboBlocking ? 0.4f : 0,
                                   [=, this] { _character->OnAttackFinished(entity.As<Character>()); });
    } else if (monster) {
        monster->OnIncomingAttackFinished();
    }
}

}  // namespace pelrook
