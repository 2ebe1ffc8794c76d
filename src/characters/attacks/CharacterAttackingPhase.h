// One attack of one character, from the approach to the blow and its aftermath. The base jumps at its target, as every
// monster without a trick of its own does; the other phases replace the approach, the blow or both.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "board/Entity.h"
#include "engine/tween/Tween.h"

namespace pelrook {

class Character;
class Trap;
class WeaponShapes;

class CharacterAttackingPhase : public Component {
public:
    using Entities = std::vector<Ref<Entity>>;
    using Tags = std::vector<std::string>;
    using Traps = std::vector<Ref<Trap>>;

    CharacterAttackingPhase& Init(Character& character);

    // The approach, which ends in the blow. The character calls it once for each of its targets.
    virtual void MoveTowardOpponent();

    // The blow.
    virtual void StartAttackEndPhase();
    virtual void MoveBackToPosition() {}

    virtual bool IsOver() const;
    bool IsJumping() const { return _jumpingAnimation.IsRunning(); }
    bool IsCharacterAttacking() const;
    bool IsHandlingMapObjects() const;
    bool IsHeroDoneWithCharacterTargets() const;

protected:
    // Where the blow falls: on the target, or on the aimed cell and whatever is there.
    struct Impact {
        Ref<Entity> Defender{};
        Vec3 Position{0};
        Traps TrapsThere{};
    };

    Impact FindImpact() const;

    // In place of the jump: the blow follows after a while, or when the attacker's jump clip has played.
    void StrikeAfter(float seconds);
    void StrikeAfterWindUp();

    // Tells of a blow that is no part of a combo.
    void RaiseAttackThrown(const Ref<Entity>& defender) const;

    // The attacker's ordinary blow. Returns the damage dealt, which is 0 without a defender.
    int Strike(const Ref<Entity>& defender) const;

    // Tells of a blow with its place in the combo and deals it, except for an area attacker, whose breath does.
    int StrikeInCombo(const Ref<Entity>& defender, int damage) const;

    // False for a monster that has teleported away, unless the attacker has gone after it.
    bool CanReach(const Ref<Entity>& defender) const;

    // The attacker stops waiting to attack, and will walk on the way that it was going.
    void ResumeWalk() const;

    // Ends the attack on this defender, after its gas counter if it has one.
    void Conclude(const Ref<Entity>& defender, Action checkForTraps = {});
    void CheckForTraps(const Traps& traps, AttackType attackType) const;

    // The status bar and the shadow, which stay behind when the attacker leaves the ground.
    void HideMarkers() const;
    void ShowMarkers() const;
    Tween ScaleTo(Vec2 scale) const;

    // One that both areas of a double rotation cover is listed twice.
    static Entities GetWeaponTouchedEntities(const WeaponShapes& weaponShapes, const Tags& tags);
    static std::map<int, Entities> GetWeaponTouchedEntitiesWithColliderIndexes(const WeaponShapes& weaponShapes,
                                                                               const Tags& tags);
    void FaceAttackArea(const WeaponShapes& weaponShapes) const;

    // Nearest first.
    void SortByDistance(Entities& entities) const;

    // The order that builds the best combo: the weakest first and the protected last. Equals keep their order.
    static void SortByHP(Entities& entities);

    virtual void OnJumpingPeakReached();
    virtual void OnJumpingCompleted();

    Ref<Character> _character;

private:
    float GetJumpingOffsetY() const;
    void AppendSquash();
    void AppendJump(float duration);
    void JumpingMoveXY();
    void WarnTarget() const;
    void LandBlow(const Impact& impact, int damage);
    void Recover(const Impact& impact);
    void FinishOrBeCountered(const Ref<Character>& defender, bool isMonsterBlockingTrap, bool canCounterWithGas,
                             Action checkForTraps);
    Routine HandlingCounterAttackCR(Ref<Character> defender, bool isMonsterBlockingTrap, bool canCounterWithGas,
                                    Action checkForTraps);
    void TakeCounterAttack(Character& defender, bool isMonsterBlockingTrap, bool canCounterWithGas) const;
    Routine SlideHomeCR() const;

    float _jumpingMovingSpeed = 0;
    float _jumpingDistanceLeft = 0;
    Sequence _jumpingAnimation;
};

// A monster that shoots from where it stands, once its wind-up has played.
class CharacterAttackingPhaseRangedAttack : public CharacterAttackingPhase {
public:
    void MoveTowardOpponent() override { StrikeAfterWindUp(); }
};

// A monster that breathes from where it stands.
class CharacterAttackingPhaseArea : public CharacterAttackingPhase {
public:
    void MoveTowardOpponent() override { StrikeAfter(0.3f); }
};

}  // namespace pelrook
