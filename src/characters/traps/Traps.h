// The three kinds of trap: bombs, chestnuts and slingshot rocks.
#pragma once

#include <vector>

#include "characters/traps/Trap.h"

namespace pelrook {

// Waits for a victim, and explodes once.
class Bomb : public Trap {
public:
    bool HasExploded() const { return _hasExploded; }

    bool CheckCollision() override { return !_hasExploded && Trap::CheckCollision(); }
    void ApplyEffect() override;
    void ForceExpiration() override { ApplyEffect(); }

protected:
    void CatchAttacker(Character& attacker, bool ignorePushBack) override;

private:
    bool _hasExploded = false;
};

// A trap that stays after it has gone off. It hurts each victim once in a turn state.
class LastingTrap : public Trap {
public:
    // It leaves the level's traps at once, and its cells when it has shrunk away.
    void Hide();

    void ApplyEffect() override;
    void ForceExpiration() override { Hide(); }
    void OnStateEnded() override { _damagedEntities.clear(); }

protected:
    void CatchAttacker(Character& attacker, bool ignorePushBack) override;

    virtual void ApplyEffectTo(const Ref<Character>& target, bool ignorePushBack) = 0;
    virtual void Shake() const = 0;
    virtual void RaiseHidden() = 0;

    // True from the second time in a turn state that it goes off on this victim.
    bool IsSpentOn(const Ref<Character>& target) const;
    void HideShadow() const;

private:
    int HitCount(const Ref<Character>& target) const;

    // A victim is listed once for each time.
    std::vector<Ref<Character>> _damagedEntities;
};

class Chestnuts : public LastingTrap {
protected:
    void ApplyEffectTo(const Ref<Character>& target, bool ignorePushBack) override;
    void Shake() const override { PlayAnim("ChestnutsShake"); }
    void RaiseHidden() override;
};

// Hurts as it lands and is then only in the way, until it bounces off to the outer ring at the end of its life.
class Rock : public LastingTrap {
public:
    void SetJumpDelay(float seconds) { _jumpDelay = seconds; }
    void DisableDamage() { _canDoDamage = false; }
    int GetDamage() const { return _canDoDamage ? WeaponDamage() : 0; }

    void OnReachedEndOfTurns() override { JumpOnBackLayer(); }

protected:
    void ApplyEffectTo(const Ref<Character>& target, bool ignorePushBack) override;
    void Shake() const override { PlayAnim("RockShake"); }
    void RaiseHidden() override;

private:
    void JumpOnBackLayer();
    void OnJumpCompleted(const Cell& targetCell);

    bool _canDoDamage = true;
    float _jumpDelay = 0;
};

}  // namespace pelrook
