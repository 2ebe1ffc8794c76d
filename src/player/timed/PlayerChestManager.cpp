/*
 * Counts openings per chest and gives them back as waiting periods pass. PlayerChestManager checks
 * the limit, moves the daily cycle on and raises the redeemed event, while each ChestData holds
 * the count and the countdown. Redeeming starts a period if none was in use; when the countdown
 * ends, Regenerate lowers the count and UpdateTimer starts the next wait if openings are still
 * used.
 */
#include "player/timed/PlayerChestManager.h"

#include "common/time/TimeManager.h"
#include "data/GameConfigs.h"
#include "engine/core/Log.h"

namespace pelrook {

ChestData::ChestData(PlayerChestManager& manager, const ChestConfig& config, const GameConfigs& configs,
                     TimeManager& time)
    : Config(config),
      Events(manager.Events),
      _manager(manager),
      _configs(configs),
      _time(time),
      _profile(manager.GetChestProfile(config.Id)),
      _nextOpening(time, {this, &ChestData::OnPeriodEnded}) {
    // Openings that came back while the game was closed are given back before the timer starts.
    // The test for a waiting time also keeps Regenerate from dividing by a period of zero.
    if (OpenedCount() > 0 && IsTimedLimited()) Regenerate();
    UpdateTimer();
}

LootProfile ChestData::GetPrice() const {
    if (Config.PriceLootId.empty()) return {InvalidConfigId, 0};
    return {Config.PriceLootId, Config.PriceLootAmout};
}

std::vector<std::string> ChestData::GetRewardIds() const {
    const std::string& id = Config.Id;
    const bool isDaily = id == ChestConfigs::CHEST_DAILY_FREE;
    const bool borrowsContents = isDaily || id == ChestConfigs::CHEST_PREMIUM_ID1 ||
                                 id == ChestConfigs::CHEST_PREMIUM_ID2 || id == ChestConfigs::CHEST_ADS_EXTRA_ID;
    const ChestConfig* source = &Config;
    if (borrowsContents) {
        const std::vector<std::string>& cycle = _configs.App.GetChestCycleIds();
        // The remainder is taken again here because the saved index may come from a longer cycle:
        // index 5 in a cycle of 4 reads entry 1. An empty cycle is not allowed.
        const std::string& sourceId = isDaily ? cycle[_manager.GetDailyChestIndex() % cycle.size()] : Config.ChestId;
        if (const ChestConfig* lender = _configs.Chests.Get(sourceId)) {
            source = lender;
        } else {
            // The chest then falls back to its own rewards, which may be none.
            Log::Warning("Failed to find the proper world chest for {} {}, chestId = {}",
                         isDaily ? "daily chest" : "shopChest", id, sourceId);
        }
    }
    return source->RewardIds.value_or(std::vector<std::string>());
}

std::string ChestData::ToString() const {
    return fmt::format("[{}: open count = {}; start date: {}; now = {}]", Config.Id, OpenedCount(),
                       _profile->ChestStartedDate.ToString(), _time.Now().ToString());
}

void ChestData::Redeem() {
    // Only the first opening of a full chest starts the period. Later ones share the wait already
    // running, so opening more does not push back the first return.
    if (OpenedCount() == 0) StartPeriod();
    ++_profile->ChestOpenedCount;
    UpdateTimer();
}

// The daily chest comes back at midnight, whenever it was opened. A period never starts before the last one did, which
// lies ahead of a clock that has been set back: opened then, the chest comes back no sooner than it would have.
void ChestData::StartPeriod() {
    const DateTime now = _time.Now();
    const DateTime start = Config.Id == ChestConfigs::CHEST_DAILY_FREE ? now.Date() : now;
    // Regenerate also comes through here, so the same bound holds when a period is renewed.
    _profile->ChestStartedDate = std::max(_profile->ChestStartedDate, start);
}

// The minutes beyond the last whole period are lost.
void ChestData::Regenerate() {
    const TimeSpan period = TimeSpan::FromMinutes(Config.WaitingTimeMinute);
    const int regained = WholePeriods(_time.Now() - _profile->ChestStartedDate, period);
    if (regained == 0) return;
    // With a wait of 60 minutes, 3 openings used and a start at 10:00, a clock at 12:10 regains 2
    // and leaves 1 used. The new period starts at 12:10, so the last opening returns at 13:10.
    _profile->ChestOpenedCount = std::max(0, OpenedCount() - regained);
    StartPeriod();
}

void ChestData::UpdateTimer() {
    // A countdown that is running already leads to the next return, so a further opening neither
    // restarts it nor raises the event.
    if (_nextOpening.IsRunning() || !IsTimedLimited()) return;
    if (OpenedCount() > 0)
        _nextOpening.Start(_profile->ChestStartedDate, TimeSpan::FromMinutes(Config.WaitingTimeMinute));
    // Raised even if no countdown was started, since that is how a screen learns that the wait is
    // over.
    ChestUpdatedEvent.Raise();
}

void ChestData::OnPeriodEnded() {
    // If no whole period has passed yet, the count and the start stay, and UpdateTimer waits on
    // the same period again.
    Regenerate();
    UpdateTimer();
}

PlayerChestManager::PlayerChestManager(ChestProfiles& profiles, const GameConfigs& configs, TimeManager& time)
    : _profiles(profiles), _configs(configs), _time(time) {
    // Midnight, not the present time: StartPeriod never moves a start back, so a daily chest dated
    // at 15:00 would keep that hour for its first period.
    const DateTime today = time.Now().Date();
    if (!profiles.ChestAds)
        profiles.ChestAds = std::make_shared<ChestProfile>(ChestProfile{ChestConfigs::CHEST_ADS_ID, 0, today});
    if (!profiles.ChestDaily) {
        profiles.ChestDaily = std::make_shared<ChestProfile>(ChestProfile{ChestConfigs::CHEST_DAILY_FREE, 0, today});
    }
    // The saved profiles must exist by now, because each ChestData takes its profile on
    // construction and reads it at once. Creating the chests here also starts their countdowns at
    // launch.
    for (const char* id : {ChestConfigs::CHEST_DAILY_FREE, ChestConfigs::CHEST_ADS_ID, ChestConfigs::CHEST_ADS_EXTRA_ID,
                           ChestConfigs::CHEST_PREMIUM_ID1, ChestConfigs::CHEST_PREMIUM_ID2}) {
        GetChestData(id);
    }
}

ChestData* PlayerChestManager::GetChestData(const std::string& chestId) {
    for (const auto& chest : _chests) {
        if (chest->Config.Id == chestId) return chest.get();
    }
    const ChestConfig* config = _configs.Chests.Get(chestId);
    if (!config) {
        Log::Warning("Can't find chest config for {}", chestId);
        return nullptr;
    }
    // Held by unique_ptr, so the pointers given out stay valid when the vector grows.
    return _chests.emplace_back(std::make_unique<ChestData>(*this, *config, _configs, _time)).get();
}

std::shared_ptr<ChestProfile> PlayerChestManager::GetChestProfile(const std::string& chestId) const {
    if (chestId == ChestConfigs::CHEST_ADS_ID) return _profiles.ChestAds;
    if (chestId == ChestConfigs::CHEST_DAILY_FREE) return _profiles.ChestDaily;
    return std::make_shared<ChestProfile>(ChestProfile{chestId, 0, _time.Now()});
}

bool PlayerChestManager::RedeemChest(ChestData* chest) {
    if (!chest) {
        Log::Warning("RedeemChest failed because chest data us null");
        return false;
    }
    const ChestConfig& config = chest->Config;
    const int opened = GetChestProfile(config.Id)->ChestOpenedCount;
    // A Max of 0 sets no limit.
    if (config.Max > 0 && opened >= config.Max) {
        Log::Warning("{}. Chest can't be opened. Max opening count reached. Currently at {}, while max is {}",
                     config.Id, opened, config.Max);
        return false;
    }
    if (config.Id == ChestConfigs::CHEST_DAILY_FREE) {
        const int cycleLength = static_cast<int>(_configs.App.GetChestCycleIds().size());
        // Wraps at the end: in a cycle of 3, index 2 is followed by 0. It moves before the event
        // is raised, so listeners who ask for the daily chest's contents get the next ones.
        _profiles.ChestDailyIndex = (_profiles.ChestDailyIndex + 1) % cycleLength;
    }
    chest->Redeem();
    Events.ChestRedeemedEvent.Raise(config.Id);
    return true;
}

}  // namespace pelrook
