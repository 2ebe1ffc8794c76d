/*
 * Works out the gifts from the minutes since a saved reset time, so nothing has to be added up
 * while the game runs or is closed. The countdown only tells screens when the gifts become ready
 * or full. A boost stores the minutes reached, and from then on that stored count replaces the
 * clock until the gifts are collected.
 */
#include "player/timed/PlayerIdleRewardsManager.h"

#include "common/time/TimeManager.h"
#include "data/GameConfigs.h"
#include "data/GameConstant.h"
#include "player/Player.h"
#include "player/rewards/Rewards.h"
#include "player/worlds/PlayerWorldManager.h"

namespace pelrook {
namespace {

constexpr float BonusPerWorld = 0.1f;
constexpr float CheapestBoost = 1;
constexpr float DearestBoost = 30;

}  // namespace

PlayerIdleRewardsManager::PlayerIdleRewardsManager(Player& player, IdleRewardsProfile& profile)
    : _player(player),
      _profile(profile),
      _minMinutes(player.Configs().App.GetValue(AppConfigKey::IdleRewardWaitTimeMinMinutes,
                                                GameConstant::IdleRewardWaitTimeMinMinutes)),
      _maxMinutes(player.Configs().App.GetValue(AppConfigKey::IdleRewardWaitTimeMaxMinutes,
                                                GameConstant::IdleRewardWaitTimeMaxMinutes)),
      _phase(player.Time(), {this, &PlayerIdleRewardsManager::OnPhaseChanged}) {
    // A new profile starts counting now; from the zero date its gifts would be full at once.
    if (profile.LastReset == DateTime{}) profile.LastReset = player.Time().Now();
    StartPhase();
}

int PlayerIdleRewardsManager::GetElapsedTimeMinutes() const {
    if (IsFrozen()) return _profile.RewardsMultiplierTimeElapsedMinutes;
    // Capped at the longest wait, and 0 while the clock is behind the last reset.
    return std::min(WholePeriods(_player.Time().Now() - _profile.LastReset, TimeSpan::FromMinutes(1)), _maxMinutes);
}

int PlayerIdleRewardsManager::GetRemainingSecondsToMax() const {
    const DateTime full = _profile.LastReset + TimeSpan::FromMinutes(_maxMinutes);
    // Once the gifts are full the difference is negative, and WholePeriods turns it into 0.
    return WholePeriods(full - _player.Time().Now(), TimeSpan::FromSeconds(1));
}

float PlayerIdleRewardsManager::GetRewardAmountBonus() const {
    const PlayerWorldManager& worlds = _player.WorldManager();
    // A last unlocked world with Index 3 adds 0.3. That world must have a config, as the result is
    // dereferenced unchecked.
    return BonusPerWorld * static_cast<float>(worlds.GetWorldConfig(worlds.LastUnlockedWorldId())->Index);
}

int PlayerIdleRewardsManager::GetRewardCoinsAmount() const {
    const float coins =
        static_cast<float>(GetElapsedTimeMinutes()) * static_cast<float>(GetRewardCoinsAmountPerMinute());
    // 100 minutes at 2 coins make 200, and a bonus of 0.3 raises them to 260.
    return RoundToInt((1 + GetRewardAmountBonus()) * coins);
}

int PlayerIdleRewardsManager::GetRewardKTAmount() const {
    // The division comes first and drops a started ten minutes: 59 minutes give 5 tokens, not 5.9.
    const int tokens = GetElapsedTimeMinutes() / 10 * GetRewardKTAmountPer10Minutes();
    return RoundToInt((1 + GetRewardAmountBonus()) * static_cast<float>(tokens));
}

std::shared_ptr<RewardList> PlayerIdleRewardsManager::GetRewards() const {
    if (!AreRewardsAvailable()) return nullptr;
    auto rewards = std::make_shared<RewardList>();
    const auto add = [&](const char* lootId, int64_t amount) {
        // The amount is 64 bits wide, so the multiplier can't overflow it before Saturated narrows
        // it. An amount of 0 adds no reward, so the list may be empty.
        if (amount > 0)
            rewards->Add(std::make_shared<RewardLoot>(LootProfile{lootId, Saturated(amount * GetRewardsMultiplier())}));
    };
    add(LootConfigs::LOOT_COIN, GetRewardCoinsAmount());
    add(LootConfigs::LOOT_KING_TOKEN, GetRewardKTAmount());
    return rewards;
}

int PlayerIdleRewardsManager::GetBoostRubyPriceAmount() const {
    const float fullness = static_cast<float>(GetElapsedTimeMinutes()) / static_cast<float>(_maxMinutes);
    // Half full costs 1 + 29 * 0.5 = 15.5, rounded up to 16.
    return CeilToInt(Lerp(CheapestBoost, DearestBoost, fullness));
}

void PlayerIdleRewardsManager::Boost(int multiplier) {
    _profile.RewardsMultiplier = multiplier;
    // On a second boost this reads back the stored count, so the minutes stay as they were and the
    // new multiplier replaces the old one instead of multiplying it.
    _profile.RewardsMultiplierTimeElapsedMinutes = GetElapsedTimeMinutes();
    StartPhase();
}

// Collected while the clock is set back, which only a table with no shortest wait allows and which pays nothing, the
// gifts go on counting from the last collection, which lies ahead of the clock.
void PlayerIdleRewardsManager::OnRewardCollected() {
    // Replacing the whole profile also drops the stored minutes and the multiplier, which lets the
    // clock count again.
    _profile = {.LastReset = std::max(_profile.LastReset, _player.Time().Now())};
    OnPhaseChanged();
}

void PlayerIdleRewardsManager::DebugForward1Hour() {
    _profile.LastReset = _profile.LastReset - TimeSpan::FromHours(1);
    OnPhaseChanged();
}

// Counts down to the next change that a screen would show: the gifts are ready, then full.
void PlayerIdleRewardsManager::StartPhase() {
    if (IsFrozen() || AreRewardsMaxed()) return _phase.Stop();
    // Both waits are measured from the last reset: with 10 and 60 minutes, the second countdown
    // starts when the gifts are ready and has 50 left.
    _phase.Start(_profile.LastReset, TimeSpan::FromMinutes(AreRewardsAvailable() ? _maxMinutes : _minMinutes));
}

void PlayerIdleRewardsManager::OnPhaseChanged() {
    StartPhase();
    Events.IdleRewardChestUpdatedEvent.Raise();
}

}  // namespace pelrook
