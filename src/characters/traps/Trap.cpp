/*
 * Common behaviour of traps that lie on one or more cells and strike characters on behalf of their
 * owner. Setup must come first, since it prepares the hit that WeaponDamage and Strike draw on;
 * OnDrop then registers the trap with its cells. A trap goes off through CheckCollision, when a
 * victim stands on it or extra targets are waiting, or through OnAttackedByCharacter. Both lead to
 * ApplyEffect.
 */
#include "characters/traps/Trap.h"

#include "characters/Character.h"
#include "common/utils/CollectionUtils.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "player/heroes/WeaponData.h"

namespace pelrook {

void Trap::Describe(Fields& fields) {
    fields.Child(MovingPivot, "MovingPivot");
}

void Trap::Setup(std::string groupName, Character& owner, GameEvents& gameEvents) {
    GroupName = std::move(groupName);
    _characterOwner = owner;
    _gameEvents = &gameEvents;
    // Serves as a template with no damage of its own; Strike copies it and fills in the rest.
    _hit = owner.MakeHit(0);
}

void Trap::OnDrop(const std::vector<Cell*>& cells, int roundDuration) {
    _affectedCells.insert(_affectedCells.end(), cells.begin(), cells.end());
    for (Cell* cell : _affectedCells) {
        if (!cell->AddTrap(*this))
            Log::Warning("Trap already on cell: {}. trap = {}", cell->ToString(), GetNode().Name);
    }
    _aliveRoundRemaining = roundDuration;
}

void Trap::RemoveFromCell() {
    for (Cell* cell : _affectedCells) cell->RemoveTrap(*this);
}

void Trap::Destroy() {
    RemoveFromCell();
    GetNode().Destroy();
}

bool Trap::IsCollidingWith(const Cell* cell) const {
    return CollectionUtils::Contains(_affectedCells, cell);
}

void Trap::AddExtraEntityTarget(const std::vector<Ref<Entity>>& entities) {
    for (const Ref<Entity>& entity : entities) {
        if (CollectionUtils::Contains(_extraTargets, entity)) {
            Log::Warning("Trap.AddExtraEntityTarget() failed because entity was already in the list: {}",
                         entity->ToString());
        } else {
            _extraTargets.push_back(entity);
        }
    }
}

// Empties the list as it reads it, so each extra target is handed out once. Entities that are not
// characters come out as empty Refs, which Strike passes over.
std::vector<Ref<Character>> Trap::TakeExtraTargets() {
    std::vector<Ref<Character>> targets;
    for (const Ref<Entity>& entity : std::exchange(_extraTargets, {})) targets.push_back(entity.As<Character>());
    return targets;
}

void Trap::OnNewTurn() {
    // Stops at zero: a duration of 2 goes to 1, then 0, and stays there.
    if (_aliveRoundRemaining > 0) --_aliveRoundRemaining;
}

void Trap::PlayAnim(std::string_view clipName) const {
    if (const Ref<Animator> animator = GetNode().GetInChildren<Animator>()) animator->Play(clipName);
}

void Trap::OnAttackedByCharacter(Character& attacker, bool ignorePushBack) {
    // Attackers at range or under water do not set the trap off.
    if (attacker.GetAttackType() == AttackType::Ranged || attacker.IsUnderwater()) return;
    // An attacker who already stands on the trap needs no catching, but the effect is applied in
    // both cases.
    if (!IsCollidingWith(attacker.CurrentCell())) CatchAttacker(attacker, ignorePushBack);
    ApplyEffect();
}

bool Trap::CheckCollision() {
    const bool hasVictim = std::ranges::any_of(_affectedCells, [](const Cell* cell) { return bool(VictimOn(*cell)); });
    // Extra targets are enough to set the trap off, even when its cells are empty.
    if (!hasVictim && _extraTargets.empty()) return false;
    ApplyEffect();
    return true;
}

// Characters that are dead, off the board or under water cannot be struck. VictimOn and Strike
// share this test.
bool Trap::IsExposed(const Ref<Character>& character) {
    return character && !character->IsDead() && character->CurrentCell() && !character->IsUnderwater();
}

Ref<Character> Trap::VictimOn(const Cell& cell) {
    const Ref<Character> occupant = cell.OccupiedBy().As<Character>();
    return IsExposed(occupant) ? occupant : nullptr;
}

int Trap::WeaponDamage() const {
    return _hit.Weapon->GetDamage();
}

void Trap::Strike(const Ref<Character>& target, int damage, bool ignorePushBack) {
    if (!IsExposed(target)) return;
    Hit hit = _hit;
    hit.Damage = damage;
    hit.ContactPoint = _characterOwner->GetLastJumpPosition();
    hit.IgnorePushBack = ignorePushBack;

    // The warning must precede the teleport test, as it gives the target the chance to escape. The
    // closing call is made even if no damage was dealt.
    target->OnIncomingAttack(*_characterOwner, 0);
    target->Events().AttackThrownEvent.Raise(
        {.Attacker = *_characterOwner, .Defender = target.Get(), .Type = hit.Type});
    if (!target->HasTeleported()) target->TakeDamage(hit);
    target->OnIncomingAttackFinished();
}

}  // namespace pelrook
