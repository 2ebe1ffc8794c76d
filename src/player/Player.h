// The current player: the saved profile, and one manager for each concern over its part of it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace pelrook {

// Declarations are enough here, because the class only refers to these types or holds them by
// pointer. Code that calls a manager has to include that manager's own header as well.
class AchievementsManager;
class BoostManager;
class GameConfigs;
class LevelQuestManager;
class LevelQuestsRewardsLimitManager;
class NonLevelQuestManager;
class PlayerCardManager;
class PlayerChestManager;
class PlayerHeroManager;
class PlayerIdleRewardsManager;
class PlayerItemInventory;
class PlayerLevelCheckpointManager;
class PlayerLevelManager;
class PlayerLootManager;
class PlayerManager;
class PlayerRemoteRewardManager;
class PlayerRewardManager;
class PlayerSettingsManager;
class PlayerShopManager;
class PlayerStatsManager;
class PlayerTutorialManager;
class PlayerWeaponManager;
class PlayerWorldManager;
class QuestFactory;
class RewardFactory;
class Routine;
class SpecialOfferManager;
class SystemMessageManager;
class TimeManager;
struct AppEvents;
struct PlayerProfile;
struct PlayerServices;

// It can be neither copied nor moved. The stats and settings managers hold references into its
// profile, which therefore stays at one address for as long as the player lives.
class Player : public Tracked {
public:
    // Takes the profile over and shares the configs; the manager, the clock and the events are
    // only referred to.
    Player(PlayerManager& manager, PlayerProfile profile, std::shared_ptr<const GameConfigs> configs, TimeManager& time,
           AppEvents& events);
    // Defined in the source file, where the managers are complete types, as unique_ptr needs them
    // to be in order to delete them.
    ~Player() override;

    // The getters dereference without a check, which matters only during construction: a manager
    // that is given the player may use just those built before it. The hero manager's constructor
    // can call CardManager(), for example, but WorldManager() would still be a null pointer.
    PlayerCardManager& CardManager() const { return *_cards; }
    PlayerStatsManager& StatsManager() const { return *_stats; }
    PlayerWeaponManager& WeaponManager() const { return *_weapons; }
    PlayerHeroManager& HeroManager() const { return *_heroes; }
    PlayerWorldManager& WorldManager() const { return *_worlds; }
    PlayerLevelManager& LevelManager() const { return *_levels; }
    QuestFactory& GetQuestFactory() const { return *_questFactory; }
    PlayerLootManager& LootManager() const { return *_loot; }
    PlayerSettingsManager& SettingsManager() const { return *_settings; }
    PlayerChestManager& ChestManager() const { return *_chests; }
    LevelQuestsRewardsLimitManager& GetLevelQuestsRewardsLimitManager() const { return *_rewardsLimit; }
    PlayerItemInventory& ItemInventory() const { return *_items; }
    NonLevelQuestManager& GetNonLevelQuestManager() const { return *_nonLevelQuests; }
    BoostManager& GetBoostManager() const { return *_boosts; }
    LevelQuestManager& GetLevelQuestManager() const { return *_levelQuests; }
    PlayerTutorialManager& TutorialManager() const { return *_tutorials; }
    PlayerLevelCheckpointManager& LevelCheckpointManager() const { return *_checkpoints; }
    PlayerShopManager& ShopManager() const { return *_shop; }
    SystemMessageManager& SystemMessages() const { return *_systemMessages; }
    PlayerIdleRewardsManager& IdleRewardsManager() const { return *_idleRewards; }
    SpecialOfferManager& SpecialOffers() const { return *_specialOffers; }
    RewardFactory& GetRewardFactory() const { return *_rewardFactory; }
    PlayerRewardManager& RewardManager() const { return *_rewards; }
    PlayerRemoteRewardManager& RemoteRewardManager() const { return *_remoteRewards; }

    const GameConfigs& Configs() const { return *_configs; }
    TimeManager& Time() const { return _time; }
    AppEvents& GetAppEvents() const { return _appEvents; }
    // Comes from the PlayerManager. Each pointer in it may be null, so test it before use.
    const PlayerServices& Services() const;

    // Refers into the profile, so copy it if it has to outlast the player.
    const std::string& UID() const;

    // The id that operators know the player by: the backend's when there is one, else the UID.
    std::string PublicId() const;

    // These flags live in the profile in memory, and a change is stored with the next save.
    bool PrivacyPolicyAgreementAccepted() const;
    void SetPrivacyPolicyAgreementAccepted(bool accepted);
    bool IsStoryIntroSeen() const;
    void SetStoryIntroSeen(bool seen);
    bool IsStoryGameOverSeen() const;
    void SetStoryGameOverSeen(bool seen);

    // Rewarded videos watched since the extra ad chest was last opened.
    int ChestAdsViewedCount() const;
    void SetChestAdsViewedCount(int count);
    // True once enough videos have been watched. Asking does not use the chest up; the count has
    // to be set back for that.
    bool ChestAdsExtraChestReady() const;

    // The whole profile as it stands now, including what has not been saved yet.
    std::string ToJson() const;

    // Writes the profile to the disk and the cloud. False when the disk refused it, which the player has been told.
    bool Save();

private:
    // Runs without an end of its own and updates the stats once a frame.
    Routine CountPlayTimeCR();

    // Owns this player. It declares the player as its last member, so its services are still there
    // while the player is destroyed.
    PlayerManager& _manager;
    // Shared, so the configs stay alive while managers built from references to them exist.
    std::shared_ptr<const GameConfigs> _configs;
    TimeManager& _time;
    AppEvents& _appEvents;
    // Declared above the managers, and so destroyed after them: members go in reverse order, and
    // managers refer into this profile.
    std::unique_ptr<PlayerProfile> _profile;

    // In the order in which they are built: a constructor may use the managers above its own.
    std::unique_ptr<PlayerCardManager> _cards;
    std::unique_ptr<PlayerStatsManager> _stats;
    std::unique_ptr<PlayerWeaponManager> _weapons;
    std::unique_ptr<PlayerHeroManager> _heroes;
    std::unique_ptr<PlayerWorldManager> _worlds;
    std::unique_ptr<PlayerLevelManager> _levels;
    std::unique_ptr<QuestFactory> _questFactory;
    std::unique_ptr<PlayerLootManager> _loot;
    std::unique_ptr<PlayerSettingsManager> _settings;
    std::unique_ptr<PlayerChestManager> _chests;
    std::unique_ptr<LevelQuestsRewardsLimitManager> _rewardsLimit;
    // Built on the weapons, so it has to stay below them.
    std::unique_ptr<PlayerItemInventory> _items;
    std::unique_ptr<NonLevelQuestManager> _nonLevelQuests;
    std::unique_ptr<BoostManager> _boosts;
    std::unique_ptr<LevelQuestManager> _levelQuests;
    std::unique_ptr<PlayerTutorialManager> _tutorials;
    std::unique_ptr<PlayerLevelCheckpointManager> _checkpoints;
    std::unique_ptr<PlayerShopManager> _shop;
    std::unique_ptr<SystemMessageManager> _systemMessages;
    std::unique_ptr<PlayerIdleRewardsManager> _idleRewards;
    std::unique_ptr<SpecialOfferManager> _specialOffers;
    std::unique_ptr<RewardFactory> _rewardFactory;
    std::unique_ptr<PlayerRewardManager> _rewards;
    std::unique_ptr<PlayerRemoteRewardManager> _remoteRewards;
    // Built last and destroyed first, while the quests it was given still exist.
    std::unique_ptr<AchievementsManager> _achievements;
};

}  // namespace pelrook
