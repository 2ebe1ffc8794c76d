// Everything that is saved about the player: a tree of plain records that the managers change in place.
#pragma once

#include <array>
#include <optional>

#include "data/Enums.h"
#include "data/LootConfigs.h"
#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "player/profile/Containers.h"

namespace pelrook {

struct QuestConfig;

PELROOK_ENUM(WinRewardStatus, None, Claimable, Claimed);

// Every date in a profile is local time; DateTime{} is an unset one. An empty id means none.

struct HeroProfile {
    std::string Id;
    int HP = 0;

    // In percent of the maximum.
    int HPMaxBonus = 0;
    bool HealBadgeAck = false;
};

struct HeroProfiles {
    Records<HeroProfile> Heroes;
    DateTime LastAutoHealingTime;

    // One slot for each WeaponRangeType, shared by all heroes.
    std::vector<std::string> EquippedWeaponIds;
    int IsFreeHealingCountAvailable = 3;

    // Only older versions of the game wrote these.
    std::optional<std::string> CurrentHeroId;
    std::optional<DateTime> LastFreeReviveTime;
    std::optional<std::vector<std::string>> LegacyEquippedWeaponIds;
};

struct WeaponProfile {
    std::string Id;
};

struct WeaponProfiles {
    Records<WeaponProfile> Weapons;
};

struct CardProfile {
    std::string Id;
    int Level = 0;
    int XP = 0;
    bool IsNew = false;
    bool IsUnlocked = false;
    int UpgradeBadgeLevelAck = 0;
};

struct CardProfiles {
    Records<CardProfile> Cards;
    int CardVersion = 11;
};

struct WorldProfile {
    // The record of a world not yet played. The first world's end-game chest counts as spawned.
    static std::shared_ptr<WorldProfile> Create(std::string id);

    std::string Id;

    // The frontier: the highest stage that may be played.
    int LastUnlockedLevelIndex = 0;
    int LastCompletedLevelIndex = -1;
    int GamePlayed = 0;
    int EndGameChestSpawned = 0;
    bool Completed = false;
    IdMap<int> PlayCountByLevel;
    std::string CurrentHeroId;

    // By stage: whether the quest's King Tokens have been paid in the current reward window.
    std::vector<bool> MainQuestCompletedStatus;
    std::vector<bool> SecondaryQuestCompletedStatus;

    int LastSelectedLevelIndex = 0;
    int CheckpointLevelIndex = -1;
    bool BossDeadRewardReceived = false;
};

struct WorldProfiles {
    Records<WorldProfile> Worlds;
    std::string LastSelectedWorldId;
    std::string LastUnlockedWorldId;
    std::string LastPlayedWorldId;
    int KingTokenAmount = 0;
    int CurrentRewardIndex = 0;
    std::vector<WinRewardStatus> KingTokenChestStatus;
    int LastMigrationDone = 0;

    // From before each world kept its own.
    int CheckpointLevelIndex = -1;
    int LastSelectedLevelIndex = 0;
    int ConsecutiveVictoryCount = -1;
    std::vector<bool> SecondaryQuestCompletedStatus;
};

struct ChestProfile {
    std::string Id;

    // Openings used and not yet given back.
    int ChestOpenedCount = 0;
    DateTime ChestStartedDate;
};

struct ChestProfiles {
    std::shared_ptr<ChestProfile> ChestAds;
    std::shared_ptr<ChestProfile> ChestDaily;
    int ChestDailyIndex = 0;
};

struct LevelQuestsRewardsLimitProfile {
    DateTime LastReset;
};

struct StoryProfiles {
    bool IntroSeen = false;
    bool GameOverSeen = false;
};

struct BoostProfile {
    static constexpr int BoostInventoryMax = 3;

    std::array<std::string, BoostInventoryMax> BoostsInventory;
};

struct TutorialProfiles {
    std::vector<TutorialType> TutorialSeen;
};

struct IdleRewardsProfile {
    DateTime LastReset;
    int RewardsMultiplier = 1;

    // The minutes at which a boost froze the rewards; 0 while they grow.
    int RewardsMultiplierTimeElapsedMinutes = 0;
};

struct LootProfiles {
    IdMap<LootProfile> Loots;
};

struct SettingsProfile {
    bool BatterySavingEnabled = false;
    bool HapticFeedbackEnabled = true;
    bool AttackWithButtonEnabled = true;
    float MusicVolume = 1;
    float SoundVolume = 1;
    std::optional<std::string> Language = "";
};

struct ShopProfile {
    std::vector<std::string> NonConsumableInAppPurchased;

    // The store's transactions that have been delivered while the store may still announce them again.
    std::vector<std::string> DeliveredTransactions;
};

struct SpecialOfferProfile {
    std::vector<std::string> OfferPurchased;
    std::vector<std::string> OfferSeen;
    DateTime LastHeroOfferStartDate;
    std::optional<std::string> LastProductOffered;
};

struct SystemMessageProfile {
    std::vector<std::string> MessagesSeen;
};

struct QuestProfile {
    // The state of a new quest of this row, with its first objective drawn.
    static std::shared_ptr<QuestProfile> Create(const QuestConfig& config);

    std::string Id;
    float Progress = 0;

    // The ids counted so far, for the kinds that count each thing once.
    std::vector<std::string> ProgressData;
    int StepIndex = 0;
    float Objective = 0;
    std::string ParamStr1;
    std::string ParamStr2;
    int ParamInt1 = 0;
};

struct NonLevelQuestProfile {
    std::shared_ptr<QuestProfile> Profile;
    bool Claimed = false;
    DateTime GenTime;
};

struct NonLevelQuestProfiles {
    Records<NonLevelQuestProfile> Quests;
    DateTime LastReset;
    DateTime LastUserRefreshTime;
};

struct AchievementProfile {
    std::shared_ptr<QuestProfile> Profile;
};

struct AchievementsProfiles {
    Records<AchievementProfile> Quests;
};

struct StatsProfile {
    // A float would stop growing by frames after six days of play.
    double TimePlayedSec = 0;
    DateTime TimePlayedSavedTime;
    DateTime FirstLoginTime;
    int VictoryChestOpenedCount = 0;
    IdMap<int> MonsterKills;
    IdMap<int> WeaponUsed;
    IdMap<int> HeroUsed;
    int GameLostCount = 0;
    int GameWinCount = 0;
    int BestCombo = 0;
    int SecondaryQuestCompleted = 0;
    int GameAbandonnedCount = 0;
    IdMap<int> LootGathered;
    float MoneySpent = 0;
};

struct RemoteRewardProfile {
    std::vector<std::string> RedeemedCode;
};

// The next three belong to retired features, and are only carried from save to save.

struct KeyProfile {
    DateTime NextKeyStartDate;
    int EndGameChestTimelineIndex = 0;
};

struct RewardsLimitProfile {
    std::optional<DateTime> TimeStart;
    int ChestOpenedCount = 0;
};

struct AnnouncementProfile {
    bool BetaWarningSeen = false;
};

struct PlayerProfile {
    // The profile exactly as the text has it, with no side effects; an empty text gives the defaults. A value of the
    // wrong type or out of range is read as though its key were missing, and `problems` names each such value with
    // its path. None for a text that is not JSON or not an object, and then `problems` has one entry that says why.
    static std::optional<PlayerProfile> Parse(std::string_view json, std::vector<std::string>* problems = nullptr);

    // The profile to play with: parsed, given an id and a first login where it lacks them, and migrated.
    static std::optional<PlayerProfile> FromJson(std::string_view json);

    std::string ToJson() const;

    HeroProfiles Heroes;
    KeyProfile Keys;
    WeaponProfiles Weapons;
    WorldProfiles Worlds;
    ChestProfiles Chests;
    RewardsLimitProfile RewardsLimits;
    LevelQuestsRewardsLimitProfile LevelQuestsRewardsLimit;
    CardProfiles Cards;
    StoryProfiles Story;
    BoostProfile Boost;
    TutorialProfiles Tutorial;
    IdleRewardsProfile IdleRewards;
    LootProfiles Loots;
    SettingsProfile Settings;
    ShopProfile Shop;
    SpecialOfferProfile SpecialOffer;
    SystemMessageProfile SystemMessage;
    NonLevelQuestProfiles DailyQuestProfiles;
    AchievementsProfiles AchievementQuestProfiles;
    AnnouncementProfile Announcement;
    StatsProfile Stats;
    RemoteRewardProfile RemoteRewards;
    bool PrivacyPolicyAgreementAccepted = false;
    int ChestAdsViewedCount = 0;
    std::string UID;
};

}  // namespace pelrook
