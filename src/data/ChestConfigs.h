// The chests and what they hold.
#pragma once

#include <optional>

#include "common/config/Configs.h"
#include "data/Enums.h"

namespace pelrook {

class RewardConfigs;

PELROOK_ENUM(ChestType, Invalid, Small, Medium, Big, TimedFree, DailyQuest, Ads);

struct ChestConfig : Config<ChestConfig> {
    // The chest whose contents this one takes; most name themselves.
    std::string ChestId;

    std::string Name;
    pelrook::ChestType ChestType = pelrook::ChestType::Invalid;

    // The minutes in which it regains one opening, and how many it holds at most.
    int WaitingTimeMinute = 0;
    int Max = 0;

    // Absent for the daily chest, which follows the King Token track; empty for one that borrows its contents.
    std::optional<std::vector<std::string>> RewardIds;

    std::string PriceLootId;
    int PriceLootAmout = 0;
    bool IsAdOnlyChest = false;
    bool IsLimitedAdChest = false;
    bool IsLimitedFreeChest = false;
    GameAdsPlacement PlacementId = GameAdsPlacement::None;

    // The name that its pictures go by.
    std::string AssetId() const { return "chest" + pelrook::ToString(ChestType); }
};

class ChestConfigs : public Configs<ChestConfig> {
public:
    static constexpr const char* CHEST_DAILY_FREE = "chestDaily";
    static constexpr const char* CHEST_ADS_ID = "chestAds";
    static constexpr const char* CHEST_ADS_EXTRA_ID = "chestAdsExtra";
    static constexpr const char* CHEST_ADS_PREMIUM_ID = "chestAdsPremium";
    static constexpr const char* CHEST_PREMIUM_ID1 = "chestPremium1";
    static constexpr const char* CHEST_PREMIUM_ID2 = "chestPremium2";
    static constexpr const char* CHEST_DAILY_QUEST = "chestDailyQuest";
    static constexpr const char* CHEST_SMALL1_ID = "chestSmall1";
    static constexpr const char* CHEST_SMALL2_ID = "chestSmall2";
    static constexpr const char* CHEST_SMALL3_ID = "chestSmall3";
    static constexpr const char* CHEST_SMALL4_ID = "chestSmall4";
    static constexpr const char* CHEST_MEDIUM1_ID = "chestMedium1";
    static constexpr const char* CHEST_MEDIUM2_ID = "chestMedium2";
    static constexpr const char* CHEST_MEDIUM3_ID = "chestMedium3";
    static constexpr const char* CHEST_MEDIUM_FIRST_ID = "chestMedium1First";
    static constexpr const char* CHEST_BIG_ID = "chestBig";

    // Also writes the chests' contents into the reward table.
    explicit ChestConfigs(RewardConfigs& rewards);

private:
    void LoadLine(const CSVLine& line) override;
    ChestConfig& Add(std::string_view id, const char* name, ChestType type, std::string_view contentsOf,
                     std::vector<std::string> rewardIds = {});
    void AddWorldChests();
    void AddShopChests();
};

}  // namespace pelrook
