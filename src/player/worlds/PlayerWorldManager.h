// Progress through the worlds: which are open, how far each has been played, who stands in each, and the track of
// chests that King Tokens pay for.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "player/wallet/TransactionReason.h"
#include "player/worlds/WorldData.h"

namespace pelrook {

class HeroData;
class Player;

struct WorldEvents {
    Event<const std::string& /*worldId*/> LastSelectedWorldIdChangedEvent;
    Event<const std::string& /*worldId*/, Vec3 /*fxPosition*/> WorldUnlockedEvent;

    // The hero's id is empty for the world that a hero has left.
    Event<const std::string& /*worldId*/, const std::string& /*heroId*/> HeroSelectedEvent;
    Event<const std::string& /*worldId*/, int /*frontier*/> LastUnlockedLevelIndexChangedEvent;
    Event<const std::string& /*worldId*/, int /*levelIndex*/> LastSelectedLevelChangedEvent;
    Event<const std::string& /*levelId*/> LevelUnlockedEvent;
    Event<int /*chestIndex*/> KingTokenChestClaimableEvent;
    Event<int /*chestIndex*/> KingTokenChestRewardClaimedEvent;
};

// Given the id of a world that is not in the table, an operation warns and does nothing.
class PlayerWorldManager : public Tracked {
public:
    WorldEvents Events;

    PlayerWorldManager(Player& player, WorldProfiles& profiles);

    // By value, since they change under a caller who passes one back in.
    std::string LastSelectedWorldId() const { return _profiles.LastSelectedWorldId; }
    std::string LastUnlockedWorldId() const { return _profiles.LastUnlockedWorldId; }
    std::string LastPlayedWorldId() const { return _profiles.LastPlayedWorldId; }
    void SetLastSelectedWorldId(const std::string& worldId);

    // These live as long as the player; null, without a warning, when there is no such world.
    WorldData* GetWorldData(const std::string& worldId) const;
    WorldData* GetWorldData(int worldIndex) const;
    WorldProfile* GetWorldProfile(const std::string& worldId) const;
    const WorldConfig* GetWorldConfig(const std::string& worldId) const;

    bool IsWorldUnlocked(const std::string& worldId) const;

    // Null after the last world.
    WorldData* GetNextLockedWorldData() const;
    bool CanNextWorldBeUnlockedNow() const;

    // Selects the world and moves the current hero into it.
    void UnlockWorld(WorldData& world, Vec3 fxPosition);

    int LastUnlockedLevelIndex(const std::string& worldId) const;
    int GetLastSelectedLevelIndex(const std::string& worldId) const;
    void SetLastSelectedLevelIndex(const std::string& worldId, int levelIndex);

    // A hero stands in one world at most, and displaces whoever stood there.
    void SetHero(std::string targetWorldId, std::string heroId);

    // Empty for a hero who stands in none.
    std::string GetHeroWorld(const std::string& heroId) const;
    bool IsHeroUsed(const std::string& heroId) const { return !GetHeroWorld(heroId).empty(); }
    bool HasHero(const std::string& worldId) const;
    std::string GetCurrentWorldHeroId() const;

    void OnGameReadyToStart(const LevelData& level);

    // A win at the frontier moves it on; a death anywhere in an unfinished world moves it back.
    void OnLevelEnded(bool hasWon, const LevelData& level, bool isHeroDead, int secondaryQuestTokens,
                      int mainQuestTokens, int lootedTokens);
    void OnLevelAbandoned(const std::string& worldId) { MaybeGoBackToPreviousStage(worldId); }

    // At start-up: closing the game does not escape the price of losing.
    void MaybeResetProgress(const HeroData* hero, bool wasLastGameInterrupted);

    // What a stage's quests pay; 0 once they have paid in this reward window.
    int GetMainQuestKingTokenRewardAmount(const std::string& worldId, int levelIndex) const;
    int GetSecondaryQuestKingTokenRewardAmount(const std::string& worldId, int levelIndex) const;
    bool AreMainQuestsRewardsAvailable(const std::string& worldId, int levelIndex) const;
    bool IsSecondaryQuestRewardsAvailable(const std::string& worldId, int levelIndex) const;
    bool AreLevelQuestsRewardsLimited(const std::string& worldId, int levelIndex) const;

    // A new reward window: every quest pays again and the free heals are back.
    void ResetLevelQuestStatus();

    // The balance that fills the track, which is not the wallet's entry of the same id.
    int GetKingTokenAmount() const { return _profiles.KingTokenAmount; }
    int GetCurrentChestIndex() const { return _profiles.CurrentRewardIndex; }
    int GetKingTokenNeeded(int chestIndex) const;
    // The steps of the track, after which it comes round to the first.
    int GetKingTokenChestCount() const { return static_cast<int>(_profiles.KingTokenChestStatus.size()); }
    WinRewardStatus GetKingTokenRewardStatus(int chestIndex) const;

    // Pays for as many chests as it can, and announces the balance on the wallet's hub.
    void AddKingToken(int amount, TransactionReason reason);

    // The caller builds and redeems the contents.
    void ClaimKingTokenChest(int chestIndex);

    void DebugGoToLastLevel();
    void DebugUnlockNextWorld();

private:
    void BuildWorlds();
    void RepairWorld(WorldData& world);
    WorldData* ExpectWorld(const std::string& worldId) const;
    void OnLevelWin(const LevelData& level);
    void MaybeGoBackToPreviousStage(std::string worldId);

    void PrepareKingTokenChests();
    bool IsOnTrack(int chestIndex) const;
    void SetChestClaimable(int chestIndex);

    Player& _player;
    WorldProfiles& _profiles;

    // By the worlds' indices.
    std::vector<std::unique_ptr<WorldData>> _worlds;
};

}  // namespace pelrook
