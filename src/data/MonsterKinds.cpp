#include "data/MonsterKinds.h"

#include <algorithm>

#include "data/MonsterConfigs.h"

namespace pelrook {
namespace {

using enum MonsterAttackPhase;
using Ids = MonsterConfigs;

// The summoned ones that squash, leap onto the hero and die of their blow, which makes no sound of its own.
constexpr MonsterKind Sacrifice(std::string_view id, MonsterAttackPhase phase) {
    return {.Id = id,
            .AttackPhase = phase,
            .SquashesBeforeJump = true,
            .LeapsOntoTheHero = true,
            .DiesOfItsAttack = true,
            .HitsSilently = true};
}

const MonsterKind Kinds[] = {
    {.Id = Ids::MONSTER_MUSHROOM},
    {.Id = Ids::MONSTER_WOODLOG},
    {.Id = Ids::MONSTER_ACORN},
    {.Id = Ids::MONSTER_STRAWBERRY, .QuickShot = true},
    {.Id = Ids::MONSTER_DRAGON},
    {.Id = Ids::MONSTER_WOLF},

    {.Id = Ids::MONSTER_SKELETON},
    {.Id = Ids::MONSTER_GHOST, .Floats = true},
    {.Id = Ids::MONSTER_SPIDER, .AttackPhase = Spider, .AttacksInPassing = true},
    {.Id = Ids::MONSTER_SNAKE},
    {.Id = Ids::MONSTER_EYE, .AttackPhase = Eye, .AttacksInPassing = true},
    {.Id = Ids::MONSTER_SOLDIER},
    {.Id = Ids::MONSTER_KING_PHANTOM,
     .BreathReach = 5,
     .BreathesWithMeleeClip = true,
     .LandingSeconds = 1,
     .BlowEffect = MonsterBlowEffect::BlueFlame},

    {.Id = Ids::MONSTER_FISHMAN},
    {.Id = Ids::MONSTER_LEECH, .AttackPhase = Leech, .BlowCallsOffItsAttack = true},
    {.Id = Ids::MONSTER_SALAMANDER, .Strikes = 2, .LaterStrikesDamage = 0.25f, .MissBonus = 0.17f, .SwingsLow = true},
    {.Id = Ids::MONSTER_MUSHROOM_TOXIC, .AttacksInPassing = true, .BlowEffect = MonsterBlowEffect::ToxicCloud},
    {.Id = Ids::MONSTER_FROG},
    {.Id = Ids::MONSTER_ARCHER},
    {.Id = Ids::MONSTER_SINGLE_TOAD,
     .AttackPhase = SingleToad,
     .LandingSeconds = 1,
     .BlowCallsOffItsAttack = true,
     .Smacks = true},

    {.Id = Ids::MONSTER_SHEEP},
    {.Id = Ids::MONSTER_ROCK},
    {.Id = Ids::MONSTER_SNOWMAN, .PlaysWholeDamagedClip = true, .ThrowsSnowballs = true},
    {.Id = Ids::MONSTER_YETI, .Stuns = true},
    {.Id = Ids::MONSTER_DRAGONICE},
    {.Id = Ids::MONSTER_KNIGHT},
    Sacrifice(Ids::MONSTER_ICEFIRE, IceFire),
    {.Id = Ids::MONSTER_SNOW_WITCH, .Flourish = SummonFlourish::SnowWitch},

    {.Id = Ids::MONSTER_STARFISH, .QuickShot = true},
    {.Id = Ids::MONSTER_CRABOMB},
    {.Id = Ids::MONSTER_EEL, .Electrocutes = true},
    {.Id = Ids::MONSTER_SQUID, .AttackPhase = Squid, .AttacksInPassing = true, .Floats = true},
    {.Id = Ids::MONSTER_SEASHELL, .CastsOneAtATime = true, .SummonsInAWall = true, .Flourish = SummonFlourish::Snap},
    Sacrifice(Ids::MONSTER_BABY_SEASHELL, BabySeashell),
    {.Id = Ids::MONSTER_MERMAID, .QuickShot = true, .SingsItsSpell = true},

    {.Id = Ids::MONSTER_CHEST, .IsChest = true},
    {.Id = Ids::MONSTER_CHEST_LOCKED, .IsChest = true, .IsLockedChest = true},
    {.Id = Ids::MONSTER_CHEST_MEDIUM, .IsChest = true},
    {.Id = Ids::MONSTER_CHEST_MEDIUM_LOCKED, .IsChest = true, .IsLockedChest = true},
    {.Id = Ids::MONSTER_CHEST_BIG, .IsChest = true},
    {.Id = Ids::MONSTER_CHEST_BIG_LOCKED, .IsChest = true, .IsLockedChest = true},
};

}  // namespace

bool MonsterKind::StrikesWithoutJump() const {
    return AttackPhase == Leech || AttackPhase == SingleToad || AttackPhase == Eye || AttackPhase == Spider ||
           AttackPhase == Squid;
}

namespace MonsterKinds {

std::span<const MonsterKind> All() {
    return Kinds;
}

const MonsterKind* Find(std::string_view id) {
    const auto found = std::ranges::find(Kinds, id, &MonsterKind::Id);
    return found == std::end(Kinds) ? nullptr : &*found;
}

const MonsterKind& Plain() {
    static const MonsterKind plain{};
    return plain;
}

const MonsterKind& Of(std::string_view id) {
    const MonsterKind* kind = Find(id);
    return kind ? *kind : Plain();
}

}  // namespace MonsterKinds

}  // namespace pelrook
