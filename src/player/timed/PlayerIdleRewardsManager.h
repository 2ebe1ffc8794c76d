// The King's gifts: coins and King Tokens that pile up with the minutes since they were last collected.
#pragma once

#include "engine/core/Event.h"
#include "player/profile/PlayerProfile.h"
#include "player/timed/Countdown.h"

namespace pelrook {

class Player;
class RewardList;

struct IdleRewardsEvents {
    // The gifts became ready or full, or were collected.
    Event<> IdleRewardChestUpdatedEvent;
};

class PlayerIdleRewardsManager : public Tracked {
public:
    IdleRewardsEvents Events;

    PlayerIdleRewardsManager(Player& player, IdleRewardsProfile& profile);

    int GetElapsedTimeMinutes() const;
    int GetWaitTimeMinMinutes() const { return _minMinutes; }
    int GetWaitTimeMaxMinutes() const { return _maxMinutes; }
    bool AreRewardsAvailable() const { return GetElapsedTimeMinutes() >= _minMinutes; }
    bool AreRewardsMaxed() const { return GetElapsedTimeMinutes() >= _maxMinutes; }
    int GetRemainingSecondsToMax() const;

    // The share added for the worlds unlocked.
    float GetRewardAmountBonus() const;

    // Before the multiplier.
    int GetRewardCoinsAmount() const;
    int GetRewardKTAmount() const;
    int GetRewardsMultiplier() const { return _profile.RewardsMultiplier; }
    int GetRewardCoinsAmountPerMinute() const { return 2; }
    int GetRewardKTAmountPer10Minutes() const { return 1; }

    // Null before the shortest wait is over.
    std::shared_ptr<RewardList> GetRewards() const;

    // A boost multiplies the gifts and stops them growing. The caller has shown the video or taken the rubies.
    int GetBoostRubyPriceAmount() const;
    void OnBoostWatchAd() { Boost(2); }
    void OnBoostPremium() { Boost(4); }

    // The caller has redeemed the rewards.
    void OnRewardCollected();

    void DebugForward1Hour();

private:
    bool IsFrozen() const { return _profile.RewardsMultiplierTimeElapsedMinutes > 0; }
    void Boost(int multiplier);
    void StartPhase();
    void OnPhaseChanged();

    Player& _player;
    IdleRewardsProfile& _profile;
    int _minMinutes;
    int _maxMinutes;
    Countdown _phase;
};

}  // namespace pelrook
