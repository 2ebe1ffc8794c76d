// Why a balance changed. Analytics sends these names as they are spelt here.
#pragma once

#include "engine/core/Enum.h"

namespace pelrook {

PELROOK_ENUM(TransactionReason, heroHeal, heroUpgrade, weaponUpgrade, gameEnded, inGameDrop, iap, shop,
             gameOverContinue, chestPremium, chestFree, adsRewardFreeChest, remoteReward, quest, idleRewards,
             heroWeeklyOffer, generic);

}  // namespace pelrook
