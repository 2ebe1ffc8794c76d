/*
 * Adds play time, hero and weapon use and the results of fights straight to the profile's stats,
 * so a save needs no collecting step.
 */
#include "player/account/PlayerStatsManager.h"

#include "engine/core/Clock.h"
#include "player/heroes/WeaponData.h"
#include "player/quests/Quest.h"

namespace pelrook {

// Counting starts at the present game time, which leaves out what passed before the player was
// built.
PlayerStatsManager::PlayerStatsManager(StatsProfile& profile) : _profile(profile), _lastCountTime(Clock::GameTime()) {}

void PlayerStatsManager::OnUpdate() {
    // Adds only the step since the last call: from 12.0 to 12.5 it adds 0.5. Moving _lastCountTime
    // on afterwards keeps that half second from being counted twice.
    _profile.TimePlayedSec += Clock::GameTime() - _lastCountTime;
    _profile.TimePlayedSavedTime = Clock::Now();
    _lastCountTime = Clock::GameTime();
}

void PlayerStatsManager::OnGameStarted(const std::string& heroId, const std::vector<WeaponData*>& weapons) {
    Increase(_profile.HeroUsed[heroId]);
    for (const WeaponData* weapon : weapons) {
        if (weapon) Increase(_profile.WeaponUsed[weapon->Id()]);
    }
}

void PlayerStatsManager::MergeGameStats(const IdMap<int>& monsterKilled, int bestCombo, const Quest* secondaryQuest,
                                        GameEndingReason reason) {
    for (const auto& [monsterId, kills] : monsterKilled) Increase(_profile.MonsterKills[monsterId], kills);
    // A record, not a sum: a combo of 12 after one of 30 leaves 30.
    _profile.BestCombo = std::max(_profile.BestCombo, bestCombo);
    if (secondaryQuest && secondaryQuest->Completed()) Increase(_profile.SecondaryQuestCompleted);
    switch (reason) {
        case GameEndingReason::Win: return Increase(_profile.GameWinCount);
        case GameEndingReason::Lost: return Increase(_profile.GameLostCount);
        case GameEndingReason::Abandon: return Increase(_profile.GameAbandonnedCount);
    }
}

int PlayerStatsManager::GetMonsterKillCount() const {
    int total = 0;
    for (const auto& [monsterId, kills] : _profile.MonsterKills) Increase(total, kills);
    return total;
}

}  // namespace pelrook
