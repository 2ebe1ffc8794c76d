// The enumerations that several tables share with the fight, the player and the services.
#pragma once

#include "engine/core/Enum.h"

namespace pelrook {

PELROOK_ENUM(Rarity, None, Common, Rare, Epic);

PELROOK_ENUM(AttackType, None, Melee, Ranged, Bomb, Area, CharacterPushBack, Charge, ChargeThrough, ExplosiveBarrel,
             Chestnuts, SlingShot, Explosion, Underwater);

// Invalid sits at -1 so that Short, Medium and Long count from 0.
PELROOK_ENUM(WeaponRangeType, Invalid = -1, Short, Medium, Long);
PELROOK_ENUM(PushDirection, None, Center, Back, Left, Right, Any);
PELROOK_ENUM(MoveDirection, None, Center, Back, Left, Right, Skip);
PELROOK_ENUM(GameAdsPlacement, None, ChestAds, ChestAdsPremium, FreeHeroHeal, HeroRevive, IdleRewardsBoost);

// None is -1, which leaves 0 for GameOver, the first real tutorial.
PELROOK_ENUM(TutorialType, None = -1, GameOver, WeaponSelection1, WeaponSelection2, InGameQuests, InGameTrap,
             InGameStun, InGameBoss, InGameDoubleWeapon);

// The list is closed: Explosion, ExplosiveBarrel and Area give false, and an attack type added to
// the enumeration is no trap until it is named here.
constexpr bool IsTrap(AttackType type) {
    return type == AttackType::Bomb || type == AttackType::Chestnuts || type == AttackType::SlingShot;
}

}  // namespace pelrook
