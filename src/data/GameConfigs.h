// All of the typed tables, built from one bundle. Rows stay where they are for as long as this lives.
#pragma once

#include "data/AppConfigs.h"
#include "data/CardUpgradeConfigs.h"
#include "data/ChestConfigs.h"
#include "data/HeroConfigs.h"
#include "data/LevelConfigs.h"
#include "data/LootConfigs.h"
#include "data/MonsterConfigs.h"
#include "data/NPCConfigs.h"
#include "data/PowerConfigs.h"
#include "data/QuestsConfigs.h"
#include "data/RewardConfigs.h"
#include "data/SystemMessageConfigs.h"
#include "data/WeaponConfigs.h"
#include "data/WorldConfigs.h"

namespace pelrook {

class ConfigsData;

class GameConfigs {
public:
    // A sheet that the bundle lacks leaves its table with just the rows written in code, and a warning.
    explicit GameConfigs(const ConfigsData& bundle);

    // Built in this order: Heroes reads App, and Monsters and Chests add rows to Rewards.
    const int Version;
    AppConfigs App;
    RewardConfigs Rewards;
    MonsterConfigs Monsters;
    ChestConfigs Chests;
    HeroConfigs Heroes;
    WeaponConfigs Weapons;
    LevelConfigs Levels;
    LootConfigs Loots;
    QuestsConfigs Quests;
    SystemMessageConfigs SystemMessages;
    PowerConfigs Powers;
    WorldConfigs Worlds;
    CardUpgradeConfigs CardUpgrade;
    NPCConfigs NPC;
};

}  // namespace pelrook
