/*
 * Plays the caster's animation and, for a monster, runs a timed cast: a hook, a wait, then a
 * second hook, with an event raised after each of the two hooks. The attack-all cast starts
 * another routine from the second hook. That routine waits before its first blow, so the cast
 * event is out by then, and it reports the end of the cast to the battlefield itself.
 */
#include "characters/attacks/CharacterCastingPhase.h"

#include "characters/Monster.h"
#include "characters/attacks/IBattlefield.h"

namespace pelrook {

CharacterCastingPhase& CharacterCastingPhase::Init(Character& caster) {
    _caster = caster;
    return *this;
}

void CharacterCastingPhase::StartPhase() {
    _caster->PlayAnim(_caster->GetCastingAnimId());
    if (_caster->IsMonster()) StartRoutine(CastingCR());
}

Routine CharacterCastingPhase::CastingCR() {
    const Ref<Monster> monster = _caster.As<Monster>();
    PreCast();
    monster->Events().PreCastingSpellEvent.Raise(*monster, monster->GetSpellType());
    co_await Seconds(GetPreCastDuration());
    Cast();
    monster->Events().CastingSpellEvent.Raise(*monster, monster->GetSpellType(), monster->CastSpellParamString1(),
                                              monster->CastSpellParamInt1());
}

CharacterCastingAttackAll& CharacterCastingAttackAll::Init(Character& caster, IBattlefield& battlefield,
                                                           Character& hero) {
    _caster = caster;
    _battlefield = battlefield;
    _hero = hero;
    return *this;
}

Routine CharacterCastingAttackAll::AttackAllCR() {
    co_await Seconds(0.25f);
    const std::vector<Ref<Character>> monsters = _battlefield->GetMonsters();
    // Walked backwards, so the monster that came last is hit first. Empty references, the dead and
    // the caster itself are passed over.
    for (auto monster = monsters.rbegin(); monster != monsters.rend(); ++monster) {
        if (*monster && !(*monster)->IsDead() && *monster != _caster) Strike(**monster);
    }
    Strike(*_hero);
    co_await Seconds(2.15f);
    _battlefield->OnCastingEnded();
}

void CharacterCastingAttackAll::Strike(Character& target) const {
    _caster->Events().AttackThrownEvent.Raise({.Attacker = *_caster, .Defender = &target});
    target.TakeDamage({.Attacker = _caster, .Damage = _caster->GetSpellParamInt1(), .IgnorePushBack = true});
}

}  // namespace pelrook
