// What sets a kind of monster apart beyond the numbers of its Monster row: how it attacks, what its blow does, how
// it casts, looks and sounds. The fight asks this record and never the monster's id, so that a monster that acts
// like another is a copy of that one's record. Every Monster row has a record, and every record a row.
#pragma once

#include <span>
#include <string_view>

#include "engine/core/Enum.h"

namespace pelrook {

// The kinds whose attack is a phase of its own. The others' is chosen by their row's attack type: a charge through,
// a shot, a breath or, for the rest, the jump.
PELROOK_ENUM(MonsterAttackPhase, ByAttackType, Leech, SingleToad, Eye, Spider, Squid, IceFire, BabySeashell);

// What rises where its blow lands, besides the blow.
PELROOK_ENUM(MonsterBlowEffect, None, ToxicCloud, BlueFlame);

// What it shows and plays as it gets ready to summon.
PELROOK_ENUM(SummonFlourish, None, Snap, SnowWitch);

struct MonsterKind {
    std::string_view Id;

    // ---- Its attack.

    MonsterAttackPhase AttackPhase = MonsterAttackPhase::ByAttackType;
    // The rings, from the innermost out, from which its breath reaches the hero.
    int BreathReach = 3;
    // It breathes with its melee clip, not the fire one.
    bool BreathesWithMeleeClip = false;
    // It squashes, with its status bar hidden, before it jumps.
    bool SquashesBeforeJump = false;
    // It leaps all the way onto the hero, in front of it, where others stop short.
    bool LeapsOntoTheHero = false;
    // Its attack kills it, so it does not count among the monsters that wait to attack.
    bool DiesOfItsAttack = false;
    // Its shot hits 0.15 s after it leaves, not 0.25 s, and what it throws lies 0.35 s on the ground, not 0.2 s.
    bool QuickShot = false;
    // It strikes the hero this often an attack, and each strike after its first deals this share of its damage.
    int Strikes = 1;
    float LaterStrikesDamage = 1;
    // Added to the chance that its blow misses.
    float MissBonus = 0;
    // The spring back after its blow, in seconds; 0 for the usual, 0.75 after a breath and 0.4 after any other.
    float LandingSeconds = 0;
    // It keeps the rest of its walk while it waits to attack.
    bool AttacksInPassing = false;
    // A blow while it waits to attack, anywhere outside the innermost ring, calls the attack off.
    bool BlowCallsOffItsAttack = false;
    MonsterBlowEffect BlowEffect = MonsterBlowEffect::None;

    // ---- What its blow does to the one it hurts.

    // The hero is stunned for a turn.
    bool Stuns = false;
    // The hero is electrocuted for a turn, and plays the whole of its electrocuted clip.
    bool Electrocutes = false;
    // A blow that is not blocked keeps the one it hurts reeling for 0.9 s, not 0.4 s.
    bool Smacks = false;

    // ---- Its spell.

    // Only one of its kind gets ready to cast at a time.
    bool CastsOneAtATime = false;
    // What it summons stands in a wall on the innermost rings; other summoners' come in a triangle further out.
    bool SummonsInAWall = false;
    // Its spell is a loud note, so named in the briefing, with a sound of its own.
    bool SingsItsSpell = false;
    SummonFlourish Flourish = SummonFlourish::None;

    // ---- Its look and its sounds.

    bool Floats = false;
    // Its picture holds its shadow.
    bool IsChest = false;
    bool IsLockedChest = false;
    // A hit plays the whole of its damaged clip.
    bool PlaysWholeDamagedClip = false;
    // Its shot is a snowball, which bursts where it lands.
    bool ThrowsSnowballs = false;
    // Its swing is drawn low in front of it.
    bool SwingsLow = false;
    // Its blows make no impact sound.
    bool HitsSilently = false;

    // ---- What its row must say, and where it may stand, which the tables' audit holds the row to.

    // It comes only when it is summoned; a wave that brought it would see it die unseen.
    bool IsSummonedOnly = false;
    // Its attack is a breath: its row's attack is Area, with an AttackAreaType, and it wields no weapon.
    bool Breathes = false;
    // Its second attack is an explosion.
    bool Explodes = false;
    // Its attack charges through the rings.
    bool ChargesThrough = false;
    // Its attack ends in a walk back, so its row needs a backward walk.
    bool NeedsBackwardWalk = false;
    // Beside an eye, which waits on it, the fight would stick.
    bool SticksBesideAnEye = false;
    // The world whose stages bring it: its row's WorldIndex.
    int World = 0;

    // It strikes from where it appears, so it warns its target as it sets off rather than from the top of a jump.
    bool StrikesWithoutJump() const;
};

namespace MonsterKinds {

// In the order of the Monster sheet.
std::span<const MonsterKind> All();

// None for an id that has no record.
const MonsterKind* Find(std::string_view id);

// The record that sets nothing apart: the heroes', the bystanders', and that of a row that lacks one of its own.
const MonsterKind& Plain();

// The record of the id, or else the plain one.
const MonsterKind& Of(std::string_view id);

}  // namespace MonsterKinds

}  // namespace pelrook
