// The attacks of the monsters that bite, stare or throw themselves at the hero.
#pragma once

#include "characters/attacks/CharacterAttackingPhase.h"

namespace pelrook {

// Shows up at the hero, drains it, and is healed by as much back on its cell. It gives up when it is not aimed at the
// hero.
class CharacterAttackingPhaseDrain : public CharacterAttackingPhase {
public:
    void MoveTowardOpponent() override;
    void MoveBackToPosition() override { StartRoutine(MoveBackToPositionCR()); }

protected:
    virtual Routine MoveTowardOpponentCR() = 0;
    virtual Routine MoveBackToPositionCR() = 0;

    // True when it dealt damage; it then lingers this long before it goes back.
    bool Drain(float lingerDuration);
    void ReappearAndHeal();

    Ref<Entity> _defender;

private:
    Vec2 _originLocalScale{1};
    int _damageDealt = 0;
};

class CharacterAttackingPhaseLeech : public CharacterAttackingPhaseDrain {
public:
    void StartAttackEndPhase() override;

protected:
    Routine MoveTowardOpponentCR() override;
    Routine MoveBackToPositionCR() override;
};

class CharacterAttackingPhaseSingleToad : public CharacterAttackingPhaseDrain {
public:
    void StartAttackEndPhase() override;

protected:
    Routine MoveTowardOpponentCR() override;
    Routine MoveBackToPositionCR() override;
};

// Turns its target to stone, and deals no damage.
class CharacterAttackingPhaseEye : public CharacterAttackingPhase {
public:
    void MoveTowardOpponent() override { StartRoutine(MoveTowardOpponentCR()); }
    void StartAttackEndPhase() override { StartRoutine(StareCR()); }

private:
    Routine MoveTowardOpponentCR();
    Routine StareCR();
    static Routine PetrificationCR(Ref<Character> defender);
};

// Jumps at the hero and dies of the blow.
class CharacterAttackingPhaseSacrifice : public CharacterAttackingPhase {
public:
    void StartAttackEndPhase() override;

protected:
    virtual void OnDamageDealt(Character& /*defender*/) {}
};

class CharacterAttackingPhaseIceFire : public CharacterAttackingPhaseSacrifice {
protected:
    void OnDamageDealt(Character& defender) override;
};

class CharacterAttackingPhaseBabySeashell : public CharacterAttackingPhaseSacrifice {};

}  // namespace pelrook
