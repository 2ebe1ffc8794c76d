// The player's lifetime statistics.
#pragma once

#include "engine/core/Ref.h"
#include "player/profile/PlayerProfile.h"

namespace pelrook {

class Quest;
class WeaponData;

PELROOK_ENUM(GameEndingReason, Win, Lost, Abandon);

class PlayerStatsManager : public Tracked {
public:
    explicit PlayerStatsManager(StatsProfile& profile);

    // Counts the game time since the last call as played.
    void OnUpdate();

    // Null weapons are empty slots.
    void OnGameStarted(const std::string& heroId, const std::vector<WeaponData*>& weapons);

    // Takes in a fight that is over. The King's quest is null for a stage without one.
    void MergeGameStats(const IdMap<int>& monsterKilled, int bestCombo, const Quest* secondaryQuest,
                        GameEndingReason reason);

    void AddLoot(const std::string& lootId, int deltaValue) { Increase(_profile.LootGathered[lootId], deltaValue); }
    void OnInAppPurchased(float cashValue) { _profile.MoneySpent += cashValue; }

    float GetTimePlayedSec() const { return static_cast<float>(_profile.TimePlayedSec); }
    DateTime GetFirstLoginTime() const { return _profile.FirstLoginTime; }
    const IdMap<int>& GetHeroUsage() const { return _profile.HeroUsed; }
    const IdMap<int>& GetWeaponsUsage() const { return _profile.WeaponUsed; }
    const IdMap<int>& GetMonsterKills() const { return _profile.MonsterKills; }
    const IdMap<int>& GetLootGathered() const { return _profile.LootGathered; }
    int GetBestCombo() const { return _profile.BestCombo; }
    int GetGameLostCount() const { return _profile.GameLostCount; }
    int GetGameWinCount() const { return _profile.GameWinCount; }
    int GetSecondaryQuestCompletion() const { return _profile.SecondaryQuestCompleted; }
    float GetMoneySpent() const { return _profile.MoneySpent; }
    int GetMonsterKillCount() const;

    // Abandoned fights do not count.
    int GetGamePlayedCount() const { return Saturated(int64_t{GetGameLostCount()} + GetGameWinCount()); }

private:
    StatsProfile& _profile;
    double _lastCountTime;
};

}  // namespace pelrook
