// The event hub that all the characters of one board share.
#pragma once

#include <string>

#include "data/MonsterConfigs.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace pelrook {

class Character;
class Entity;
class Node;
class Trap;
class WeaponData;
enum class CharacterStatusType;

// A blow that has landed.
struct DamageReport {
    // Null when no character dealt it, as with the water's damage.
    Character* Attacker;
    Entity& Defender;

    // Null for traps, spells and collisions.
    const WeaponData* Weapon;
    int Damage;
    int ComboCount;
    bool IsLastAttackerTarget;
    AttackType Type;
};

// A blow that is about to land.
struct AttackReport {
    Entity& Attacker;

    // Null for a blow at an empty cell.
    Entity* Defender;
    int ComboCount = 0;
    bool IsDoingCombo = false;
    AttackType Type = AttackType::None;
};

struct CharacterEvents : Tracked {
    Event<const DamageReport&> DamagedEvent;
    Event<const AttackReport&> AttackThrownEvent;
    Event<Character&> AttackMovementStartedEvent;
    Event<Character&, Trap&> AttackTrapBlockedEvent;

    // The attacker, the defender, and a place for the word that says so.
    Event<Character&, Character&, Vec3> DodgedEvent;
    Event<Character&, Vec3> SkillActivatedEvent;

    // From, to, the template of the landing effect or null, and the seconds for which it lies on the ground.
    Event<Vec3, Vec3, const Node*, float> ProjectileLandedEvent;

    // With the amount, and whether to skip the effects.
    Event<Character&, int, bool> HealedEvent;
    Event<Character&> PushedBackEvent;
    Event<Character&> ScaleToDeadEvent;
    Event<Character&> TargetReachedEvent;
    Event<Character&, int> RoundStartedEvent;

    // With the weapon's slot.
    Event<Character&, const WeaponData&, int> WeaponChangedEvent;

    // True when the status was gained.
    Event<Character&, CharacterStatusType, bool> CharacterStatusChangedEvent;

    // Both are raised, in this order, whenever a character's move pattern state is set.
    Event<Character&, bool> WaitingToAttackEvent;
    Event<Character&, bool> WaitingToCastSpellEvent;

    Event<Character&, SpellType> PreCastingSpellEvent;

    // With the row's text and number parameters.
    Event<Character&, SpellType, const std::string&, int> CastingSpellEvent;

    Event<Character&> DivedInEvent;
    Event<Character&> DivedOutEvent;

    // With the attacker and the place of the effect.
    Event<Character&, Vec3> PetrificationStartedEvent;
    Event<> PetrificationEndedEvent;
    Event<AttackAreaType> BreathStartedEvent;
    Event<AttackAreaType> BreathFXSpawnedEvent;
    Event<> SippedEvent;
    Event<> SmackedEvent;
    Event<> SquidJumpEvent;

    // A critical hit or an explosion, which the player may feel as a light tap.
    Event<> JoltEvent;
    Event<Vec3> InkSmokeEvent;
    Event<Vec3> GasCounterSpawnedEvent;

    // With the attacker's and the defender's positions.
    Event<Vec3, Vec3> ToxicCloudSpawnedEvent;
    Event<Vec3, Vec3> KingPhantomAttackedEvent;
};

}  // namespace pelrook
