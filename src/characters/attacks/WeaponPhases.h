// The attacks of the hero's striking weapons. Each Init makes targets of what the attack area covers, and begins.
#pragma once

#include "characters/attacks/CharacterAttackingPhase.h"

namespace pelrook {

// Jumps from target to target.
class CharacterAttackingPhaseWeapon : public CharacterAttackingPhase {
public:
    CharacterAttackingPhaseWeapon& Init(Character& character, const WeaponShapes& weaponShapes);

protected:
    // The characters are then pending in the order of the blows.
    void ChooseTargets(const WeaponShapes& weaponShapes) const;
};

// Shoots at one target after the other.
class CharacterAttackingPhaseWeaponRangedAttack : public CharacterAttackingPhaseWeapon {
public:
    void MoveTowardOpponent() override { StrikeAfterWindUp(); }
};

// Throws at all the targets from the top of one jump.
class CharacterAttackingPhaseKunai : public CharacterAttackingPhaseWeapon {
public:
    CharacterAttackingPhaseKunai& Init(Character& character, const WeaponShapes& weaponShapes);

    void StartAttackEndPhase() override;

protected:
    void OnJumpingPeakReached() override;
    void OnJumpingCompleted() override;

private:
    void ThrowAt(const Ref<Entity>& entity) const;
    void HitEntity(const Ref<Entity>& entity, bool isFirst, bool isLast);

    Entities _targetEntities;
};

}  // namespace pelrook
