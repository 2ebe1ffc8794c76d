/*
 * Keeps the cost of each card level in a table by rarity and level, which the constructor fills
 * once. A step is stored under the level it reaches, while the price methods are asked about the
 * level a card has now. NextStep bridges the two by looking one level up, and its null at the top
 * becomes a price of 0.
 */
#include "data/CardUpgradeConfigs.h"

#include "engine/core/Log.h"

namespace pelrook {

// Old level n becomes 2n - 1, so 10 lands on 19, one below today's top.
const std::map<int, int> CardUpgradeConfigs::LevelCompensation = {{1, 1},  {2, 3},  {3, 5},  {4, 7},  {5, 9},
                                                                  {6, 11}, {7, 13}, {8, 15}, {9, 17}, {10, 19}};

CardUpgradeConfigs::CardUpgradeConfigs() : ConfigTable(ConfigType::CardUpgrade) {
    // The nth pair is the price of reaching level n: level 3 takes 4 cards and 50 coins. Level 1
    // is where a card starts, so it is free.
    static constexpr std::pair<int, int> CardsAndCoins[] = {
        {0, 0},     {2, 25},     {4, 50},     {6, 100},     {8, 200},     {10, 400},    {12, 600},
        {15, 800},  {20, 1000},  {25, 1500},  {30, 2000},   {35, 2500},   {40, 3500},   {50, 5000},
        {60, 7000}, {75, 10000}, {90, 15000}, {110, 20000}, {130, 25000}, {150, 30000},
    };
    int level = 0;
    for (const auto& [cards, coins] : CardsAndCoins) {
        // Levels must run from 1 without a gap, because GetMaxLevel takes the number of steps for
        // the highest level.
        ++level;
        _steps[Rarity::Common][level] = {level, Rarity::Common, cards, {LootConfigs::LOOT_COIN, coins}};
    }
}

int CardUpgradeConfigs::GetMaxLevel(Rarity rarity) const {
    if (_steps.contains(rarity)) return static_cast<int>(_steps.at(rarity).size());
    Log::Warning("GetMaxLevel() error. Upgrade configs not defined for rarity {}", ToString(rarity));
    // With 0 as the top, IsMaxed holds for any level from 0 up, so such a rarity has no next step
    // and no price.
    return 0;
}

int CardUpgradeConfigs::GetLevelUpPriceAmount(int level, Rarity rarity) const {
    const CardUpgradeConfig* step = NextStep(rarity, level);
    return step ? step->Cost.Amount : 0;
}

int CardUpgradeConfigs::GetXPNeeded(Rarity rarity, int level) const {
    const CardUpgradeConfig* step = NextStep(rarity, level);
    return step ? step->CardNeededCount : 0;
}

const CardUpgradeConfig* CardUpgradeConfigs::GetConfig(Rarity rarity, int level) const {
    const bool hasSteps = _steps.contains(rarity);
    // Points into the table, so it is valid only as long as this object lives.
    if (hasSteps && _steps.at(rarity).contains(level)) return &_steps.at(rarity).at(level);
    Log::Warning("GetConfig() error. Upgrade configs not defined for rarity {}{}", ToString(rarity),
                 hasSteps ? fmt::format(" level {}", level) : "");
    return nullptr;
}

const CardUpgradeConfig* CardUpgradeConfigs::NextStep(Rarity rarity, int level) const {
    // Asking IsMaxed first keeps a card at the top from setting off GetConfig's warning. Level 1
    // gives the step to 2, at 25 coins; level 20 gives null.
    return IsMaxed(level, rarity) ? nullptr : GetConfig(rarity, level + 1);
}

}  // namespace pelrook
