// One cast of a monster's spell. It lasts until the battlefield is told that it has ended.
#pragma once

#include "engine/scene/Component.h"

namespace pelrook {

class Character;
class IBattlefield;

class CharacterCastingPhase : public Component {
public:
    CharacterCastingPhase& Init(Character& caster);
    void StartPhase();

protected:
    virtual float GetPreCastDuration() const { return 0.5f; }
    virtual void PreCast() {}
    virtual void Cast() {}

    Ref<Character> _caster;

private:
    Routine CastingCR();
};

// Hurts every other monster, and then the hero.
class CharacterCastingAttackAll : public CharacterCastingPhase {
public:
    CharacterCastingAttackAll& Init(Character& caster, IBattlefield& battlefield, Character& hero);

protected:
    float GetPreCastDuration() const override { return 0.32f; }
    void Cast() override { StartRoutine(AttackAllCR()); }

private:
    Routine AttackAllCR();
    void Strike(Character& target) const;

    Ref<IBattlefield> _battlefield;
    Ref<Character> _hero;
};

// The level answers the cast's event: it spawns the monsters, and ends the cast once they stand.
class CharacterCastingSpawnMonsters : public CharacterCastingPhase {};

}  // namespace pelrook
