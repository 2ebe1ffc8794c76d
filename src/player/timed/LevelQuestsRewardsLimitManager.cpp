/*
 * Runs one window after another from a saved start, and at each end moves that start, restarts the
 * countdown, resets the quests and tells the listeners. However many windows passed while the game
 * was closed, they cause a single reset.
 */
#include "player/timed/LevelQuestsRewardsLimitManager.h"

#include "common/time/TimeManager.h"
#include "data/GameConfigs.h"
#include "data/GameConstant.h"
#include "player/Player.h"
#include "player/worlds/PlayerWorldManager.h"

namespace pelrook {

LevelQuestsRewardsLimitManager::LevelQuestsRewardsLimitManager(Player& player, LevelQuestsRewardsLimitProfile& profile)
    : _player(player),
      _profile(profile),
      _hours(player.Configs().App.GetPeriod(AppConfigKey::LimitLevelQuestsRewardsCooldownDurationHours,
                                            GameConstant::LimitLevelQuestsRewardsCooldownDurationHours)),
      _window(player.Time(), {this, &LevelQuestsRewardsLimitManager::OnWindowEnded}) {
    if (profile.LastReset == DateTime{}) profile.LastReset = CurrentWindowStart();
    // If the saved window is already over, the reset comes at the clock's next tick and not inside
    // this constructor.
    _window.Start(profile.LastReset, TimeSpan::FromHours(_hours));
}

DateTime LevelQuestsRewardsLimitManager::CurrentWindowStart() const {
    return StartOfSlot(_player.Time().Now(), TimeSpan::FromHours(_hours));
}

void LevelQuestsRewardsLimitManager::OnWindowEnded() {
    // Taken from the clock rather than by adding one window to the old start, which after a long
    // absence would leave a start whose window is also over.
    _profile.LastReset = CurrentWindowStart();
    _window.Start(_profile.LastReset, TimeSpan::FromHours(_hours));
    // Reset before the event, so that listeners find the quests already open again.
    _player.WorldManager().ResetLevelQuestStatus();
    Events.LevelQuestsRewardsLimitResetEvent.Raise();
}

}  // namespace pelrook
