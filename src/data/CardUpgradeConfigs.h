// What each level of a hero's or a weapon's card costs.
#pragma once

#include "common/config/Configs.h"
#include "data/Enums.h"
#include "data/LootConfigs.h"

namespace pelrook {

struct CardUpgradeConfig {
    // The level that this step reaches.
    int Level = 0;

    pelrook::Rarity Rarity = pelrook::Rarity::Common;
    int CardNeededCount = 0;
    LootProfile Cost;
};

// Steps go by rarity and level, not by id. Only Common has any; asking about another rarity is warned of.
class CardUpgradeConfigs : public ConfigTable {
public:
    // From the ten levels of old saves to today's twenty.
    static const std::map<int, int> LevelCompensation;

    CardUpgradeConfigs();

    int GetMaxLevel(Rarity rarity) const;
    bool IsMaxed(int level, Rarity rarity) const { return level >= GetMaxLevel(rarity); }

    // The coins and the cards that leaving this level takes; 0 at the top.
    int GetLevelUpPriceAmount(int level, Rarity rarity) const;
    int GetXPNeeded(Rarity rarity, int level) const;

    const CardUpgradeConfig* GetConfig(Rarity rarity, int level) const;

private:
    const CardUpgradeConfig* NextStep(Rarity rarity, int level) const;

    std::map<Rarity, std::map<int, CardUpgradeConfig>> _steps;
};

}  // namespace pelrook
