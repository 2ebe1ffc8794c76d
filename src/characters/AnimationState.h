// The names of the clips that a character can play.
#pragma once

#include "engine/core/Enum.h"

namespace pelrook {

// A name may end in a weapon's or a monster's id: that clip then takes the place of the one without the ending.
PELROOK_ENUM(AnimationState, Invalid = -1, Idle, IdleWeaponGloves, IdleRanged, IdleRangedWeaponKunai, IdlePetrified,
             IdleUnderwater, IdleSlingshot, DowncastIntro, DowncastWeaponBowIntro, DowncastWeaponGlovesIntro,
             DowncastWeaponSlingshotIntro, Run, RunUnderwater, Jump, JumpWeaponGloves, JumpRanged,
             JumpRangedWeaponKunai, JumpPeakReached, JumpPeakReachedWeaponKunai, JumpMermaid, JumpSnowman, AttackMelee,
             AttackMeleeWeaponGloves, AttackFire, AttackRanged, AttackRangedWeaponKunai, AttackSnowman,
             AttackSingleToad, AttackEel, AttackSlingshot, Casting, CastingSeashell, CastingMermaid, Dodge, Damaged,
             DamagedElectrocuted, DamagedBig, DamagedPetrified, DamagedSnowman, DamagedStun, Death, DeathOnFloor,
             IdleWin, IdleSurprised, IdleWeaponFound, Landing, Opened, Sleep, Static, Frozen, Stun, StunWeaponGloves,
             StunRanged, StunRangedWeaponKunai, Explosive);

}  // namespace pelrook
