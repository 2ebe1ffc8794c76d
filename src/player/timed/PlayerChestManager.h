// The chests met outside fights: how many openings each has left, and when used ones come back.
#pragma once

#include "data/ChestConfigs.h"
#include "engine/core/Event.h"
#include "player/profile/PlayerProfile.h"
#include "player/timed/Countdown.h"

namespace pelrook {

class GameConfigs;
class PlayerChestManager;

struct ChestEvents {
    Event<const std::string& /*chestId*/> ChestRedeemedEvent;
    Event<int /*slotIndex*/> ChestInventoryRemovedEvent;
};

class ChestData : public Tracked {
public:
    const ChestConfig& Config;
    ChestEvents& Events;

    // The wait for an opening began or ended.
    Event<> ChestUpdatedEvent;

    ChestData(PlayerChestManager& manager, const ChestConfig& config, const GameConfigs& configs, TimeManager& time);

    int OpenedCount() const { return _profile->ChestOpenedCount; }
    int GetOpeningRemainingCount() const { return std::max(0, Config.Max - OpenedCount()); }

    // A chest without a limit has no openings by these tests, though it can always be redeemed.
    bool IsReadyForRedeem() const { return GetOpeningRemainingCount() > 0; }
    bool IsFreeChestReady() const { return IsReadyForRedeem() && Config.IsLimitedFreeChest; }
    bool IsAdChestReady() const { return IsReadyForRedeem() && (Config.IsLimitedAdChest || Config.IsAdOnlyChest); }
    bool IsTimedLimited() const { return Config.WaitingTimeMinute > 0; }
    bool IsOpenLimitReached() const { return IsTimedLimited() && !IsReadyForRedeem(); }

    // Until the next opening comes back; 0 when none is used.
    int GetRemainingTimeSec() const { return _nextOpening.SecondsLeft(); }

    // Not valid for a chest without a price.
    LootProfile GetPrice() const;

    // Opening the daily chest moves it on to other contents, so ask first.
    std::vector<std::string> GetRewardIds() const;

    std::string ToString() const;

private:
    friend class PlayerChestManager;

    void Redeem();
    void StartPeriod();
    void Regenerate();
    void UpdateTimer();
    void OnPeriodEnded();

    const PlayerChestManager& _manager;
    const GameConfigs& _configs;
    TimeManager& _time;
    std::shared_ptr<ChestProfile> _profile;
    Countdown _nextOpening;
};

class PlayerChestManager : public Tracked {
public:
    ChestEvents Events;

    PlayerChestManager(ChestProfiles& profiles, const GameConfigs& configs, TimeManager& time);

    // It lives as long as the player. Null, with a warning, for an unknown id.
    ChestData* GetChestData(const std::string& chestId);

    // Only the ad chest and the daily chest are saved; any other gets a fresh state each time.
    std::shared_ptr<ChestProfile> GetChestProfile(const std::string& chestId) const;

    // Counts an opening, if one is left. The caller builds and redeems the contents.
    bool RedeemChest(ChestData* chest);

    int GetDailyChestIndex() const { return _profiles.ChestDailyIndex; }

private:
    ChestProfiles& _profiles;
    const GameConfigs& _configs;
    TimeManager& _time;
    std::vector<std::unique_ptr<ChestData>> _chests;
};

}  // namespace pelrook
