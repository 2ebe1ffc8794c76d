// Every reward that the game can give: loot, cards, chests, heals, and lists and weighted tables of those.
#pragma once

#include "common/config/Configs.h"
#include "data/Enums.h"

namespace pelrook {

class RewardConfigs;

PELROOK_ENUM(RewardType, loot, life, lifeMax, lifeWeapon, weapon, weaponNew, hero, heroNew, boost, chest, chestPremium1,
             chestPremium2, freeHeroHeal, freeHeroRevive, list, table);

struct RewardConfig : ComparableConfig<RewardConfig> {
    using Types = std::vector<pelrook::RewardType>;

    pelrook::RewardType RewardType = pelrook::RewardType::loot;

    // The loot, weapon, hero, boost or chest. Empty where the factory chooses.
    std::string RewardTypeId;
    std::string RewardSubTypeId;

    // Both ends are included.
    int AmountMin = 1;
    int AmountMax = 1;

    // Its share when a table picks among its children, and then its chance, from 0 to 1, of being given.
    int Weight = 1;
    float Percentage = 1;

    int ParamInt1 = 0;
    bool IsCard = false;

    // None is any.
    pelrook::Rarity Rarity = pelrook::Rarity::None;

    // The children of a list or a table.
    std::vector<std::string> RewardIds;

    std::string SpriteName;

    // These look at this row, or else at a table's own children, for rows of these types and, unless it is empty, of
    // this type id. Where there is none, the minimum is the largest int and the maximum the smallest.
    int GetPotentialRewardMinMax(const RewardConfigs& rewards, const Types& types, std::string_view typeId,
                                 bool wantMinimum) const;
    int GetPotentialRewardCount(const RewardConfigs& rewards, const Types& types, std::string_view typeId = "") const;
    float GetRewardOdds(const RewardConfigs& rewards, const Types& types, std::string_view typeId = "") const;

    std::string ToString() const;
};

class RewardConfigs : public Configs<RewardConfig> {
public:
    static constexpr const char* CHEST_SMALL1 = "chestSmall1";
    static constexpr const char* CHEST_SMALL2 = "chestSmall2";
    static constexpr const char* CHEST_SMALL3 = "chestSmall3";
    static constexpr const char* CHEST_SMALL4 = "chestSmall4";
    static constexpr const char* CHEST_MEDIUM1 = "chestMedium1";
    static constexpr const char* CHEST_MEDIUM2 = "chestMedium2";
    static constexpr const char* CHEST_MEDIUM3 = "chestMedium3";
    static constexpr const char* CHEST_BIG = "chestBig";

    static constexpr const char* RewardWinChestSmall1 = "rewardWinChestSmall1";
    static constexpr const char* RewardWinChestSmall2 = "rewardWinChestSmall2";
    static constexpr const char* RewardWinChestSmall3 = "rewardWinChestSmall3";
    static constexpr const char* RewardWinChestSmall4 = "rewardWinChestSmall4";
    static constexpr const char* RewardWinChestMedium1 = "rewardWinChestMedium1";
    static constexpr const char* RewardWinChestMedium2 = "rewardWinChestMedium2";
    static constexpr const char* RewardWinChestMedium3 = "rewardWinChestMedium3";
    static constexpr const char* RewardWinChestMediumFirst = "rewardWinChestMediumFirst";
    static constexpr const char* RewardWinChestBig = "rewardWinChestBig";
    static constexpr const char* RewardDailyQuestChest = "rewardDailyQuestChest";

    // Rows written in code, here or by the monster and chest tables, replace those of the sheet.
    explicit RewardConfigs(std::string_view sheet);

    // A row of a fixed amount that is sure to be given.
    RewardConfig& Add(std::string_view id, RewardType type, std::string_view typeId, int amount, int weight = 0);
    void AddLoot(std::string_view id, std::string_view lootId, int amount) {
        Add(id, RewardType::loot, lootId, amount);
    }

    // A list or a table, whose children's ids are its own followed by each suffix.
    void AddParent(const std::string& id, RewardType type, const std::vector<std::string>& suffixes, int weight = 0);

private:
    void LoadLine(const CSVLine& line) override;
    void AddStarterPack(const std::string& id);
    void AddShopRewards();
    void AddChestRewards();
};

}  // namespace pelrook
