// The names of the game's tables and of the sheets that fill them.
#pragma once

#include "engine/core/Enum.h"

namespace pelrook {

PELROOK_ENUM(ConfigType, Version, Monster, Hero, Weapon, World, Reward, Loot, Level, App, Quest, Chest, Museum, NPC,
             Power, CardUpgrade, SystemMessages, invalid);

}  // namespace pelrook
