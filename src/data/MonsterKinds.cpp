/*
 * Holds one fixed table of what each kind of monster does differently, and looks records up in it
 * by id. A record names just the traits that depart from the defaults in MonsterKind, so an entry
 * with an id alone is an ordinary monster of world 0. Of builds on Find and falls back to Plain,
 * which lets callers such as MonsterConfig::Kind read a trait without a null check. Nothing here
 * changes after it is set up, and the lookups hand out references into that shared data.
 */
#include "data/MonsterKinds.h"

#include <algorithm>

#include "data/MonsterConfigs.h"

namespace pelrook {
namespace {

using enum MonsterAttackPhase;
using Ids = MonsterConfigs;

// The summoned ones that squash, leap onto the hero and die of their blow, which makes no sound of its own.
constexpr MonsterKind Sacrifice(std::string_view id, MonsterAttackPhase phase, int world) {
    // Both users share every trait but the phase, the world and SticksBesideAnEye, which the id
    // comparison makes true for iceFire and false for babySeashell. Designated initialisers must
    // follow the order in which the struct declares its fields.
    return {.Id = id,
            .AttackPhase = phase,
            .SquashesBeforeJump = true,
            .LeapsOntoTheHero = true,
            .DiesOfItsAttack = true,
            .HitsSilently = true,
            .IsSummonedOnly = true,
            .SticksBesideAnEye = id == Ids::MONSTER_ICEFIRE,
            .World = world};
}

// An id should stand here once, as Find stops at the first match. Fields left out keep their
// defaults: the king phantom's BreathReach of 5 replaces 3, while the dragon keeps 3. The
// salamander's 2 strikes with a later share of 0.25 turn 8 damage into 8 and then 2.
const MonsterKind Kinds[] = {
    {.Id = Ids::MONSTER_MUSHROOM},
    {.Id = Ids::MONSTER_WOODLOG},
    {.Id = Ids::MONSTER_ACORN},
    {.Id = Ids::MONSTER_STRAWBERRY, .QuickShot = true},
    {.Id = Ids::MONSTER_DRAGON, .Breathes = true},
    {.Id = Ids::MONSTER_WOLF},

    {.Id = Ids::MONSTER_SKELETON, .World = 1},
    {.Id = Ids::MONSTER_GHOST, .Floats = true, .World = 1},
    {.Id = Ids::MONSTER_SPIDER, .AttackPhase = Spider, .AttacksInPassing = true, .World = 1},
    {.Id = Ids::MONSTER_SNAKE, .World = 1},
    {.Id = Ids::MONSTER_EYE, .AttackPhase = Eye, .AttacksInPassing = true, .World = 1},
    {.Id = Ids::MONSTER_SOLDIER, .World = 1},
    {.Id = Ids::MONSTER_KING_PHANTOM,
     .BreathReach = 5,
     .BreathesWithMeleeClip = true,
     .LandingSeconds = 1,
     .BlowEffect = MonsterBlowEffect::BlueFlame,
     .Breathes = true,
     .World = 1},

    {.Id = Ids::MONSTER_FISHMAN, .World = 2},
    {.Id = Ids::MONSTER_LEECH,
     .AttackPhase = Leech,
     .BlowCallsOffItsAttack = true,
     .NeedsBackwardWalk = true,
     .World = 2},
    {.Id = Ids::MONSTER_SALAMANDER,
     .Strikes = 2,
     .LaterStrikesDamage = 0.25f,
     .MissBonus = 0.17f,
     .SwingsLow = true,
     .World = 2},
    {.Id = Ids::MONSTER_MUSHROOM_TOXIC,
     .AttacksInPassing = true,
     .BlowEffect = MonsterBlowEffect::ToxicCloud,
     .World = 2},
    {.Id = Ids::MONSTER_FROG, .World = 2},
    {.Id = Ids::MONSTER_ARCHER, .World = 2},
    {.Id = Ids::MONSTER_SINGLE_TOAD,
     .AttackPhase = SingleToad,
     .LandingSeconds = 1,
     .BlowCallsOffItsAttack = true,
     .Smacks = true,
     .NeedsBackwardWalk = true,
     .World = 2},

    {.Id = Ids::MONSTER_SHEEP, .World = 3},
    {.Id = Ids::MONSTER_ROCK, .World = 3},
    {.Id = Ids::MONSTER_SNOWMAN, .PlaysWholeDamagedClip = true, .ThrowsSnowballs = true, .World = 3},
    {.Id = Ids::MONSTER_YETI, .Stuns = true, .SticksBesideAnEye = true, .World = 3},
    {.Id = Ids::MONSTER_DRAGONICE, .Breathes = true, .SticksBesideAnEye = true, .World = 3},
    {.Id = Ids::MONSTER_KNIGHT, .World = 3},
    Sacrifice(Ids::MONSTER_ICEFIRE, IceFire, 3),
    {.Id = Ids::MONSTER_SNOW_WITCH, .Flourish = SummonFlourish::SnowWitch, .World = 3},

    {.Id = Ids::MONSTER_STARFISH, .QuickShot = true, .World = 4},
    {.Id = Ids::MONSTER_CRABOMB, .Explodes = true, .World = 4},
    {.Id = Ids::MONSTER_EEL, .Electrocutes = true, .ChargesThrough = true, .SticksBesideAnEye = true, .World = 4},
    {.Id = Ids::MONSTER_SQUID,
     .AttackPhase = Squid,
     .AttacksInPassing = true,
     .Floats = true,
     .SticksBesideAnEye = true,
     .World = 4},
    {.Id = Ids::MONSTER_SEASHELL,
     .CastsOneAtATime = true,
     .SummonsInAWall = true,
     .Flourish = SummonFlourish::Snap,
     .World = 4},
    Sacrifice(Ids::MONSTER_BABY_SEASHELL, BabySeashell, 4),
    {.Id = Ids::MONSTER_MERMAID, .QuickShot = true, .SingsItsSpell = true, .World = 4},

    {.Id = Ids::MONSTER_CHEST, .IsChest = true},
    {.Id = Ids::MONSTER_CHEST_LOCKED, .IsChest = true, .IsLockedChest = true},
    {.Id = Ids::MONSTER_CHEST_MEDIUM, .IsChest = true},
    {.Id = Ids::MONSTER_CHEST_MEDIUM_LOCKED, .IsChest = true, .IsLockedChest = true},
    {.Id = Ids::MONSTER_CHEST_BIG, .IsChest = true},
    {.Id = Ids::MONSTER_CHEST_BIG_LOCKED, .IsChest = true, .IsLockedChest = true},
};

}  // namespace

// IceFire and BabySeashell have phases of their own but are left out, since they squash and then
// jump. ByAttackType is false too, whatever the row's attack type. A new phase counts as jumping
// until it is listed here.
bool MonsterKind::StrikesWithoutJump() const {
    return AttackPhase == Leech || AttackPhase == SingleToad || AttackPhase == Eye || AttackPhase == Spider ||
           AttackPhase == Squid;
}

namespace MonsterKinds {

// The span views the static table, so it stays valid for the whole run and copies nothing.
std::span<const MonsterKind> All() {
    return Kinds;
}

// A linear search that compares the whole id, capitals included. The pointer leads into the table,
// so the caller must not delete it.
const MonsterKind* Find(std::string_view id) {
    const auto found = std::ranges::find(Kinds, id, &MonsterKind::Id);
    return found == std::end(Kinds) ? nullptr : &*found;
}

// Made on the first call and shared by later ones, so references to it stay valid. Its Id is
// empty.
const MonsterKind& Plain() {
    static const MonsterKind plain{};
    return plain;
}

// A missing record can't be told from a plain one here; use Find where that matters.
const MonsterKind& Of(std::string_view id) {
    const MonsterKind* kind = Find(id);
    return kind ? *kind : Plain();
}

}  // namespace MonsterKinds

}  // namespace pelrook
