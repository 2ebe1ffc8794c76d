/*
 * Pays healing for the slots that ended since a saved time, then counts down to the end of the
 * present one. ResumeTimer does both, for the constructor, the end of a countdown and a resume
 * after a pause. The saved time decides what is owed, so stopping the timer loses nothing.
 */
#include "player/timed/HeroAutoHealingManager.h"

#include "common/time/TimeManager.h"
#include "data/AppConfigs.h"
#include "data/GameConstant.h"
#include "player/heroes/PlayerHeroManager.h"

namespace pelrook {

HeroAutoHealingManager::HeroAutoHealingManager(PlayerHeroManager& heroes, HeroProfiles& profiles,
                                               const AppConfigs& keys, TimeManager& time)
    : _heroes(heroes),
      _profiles(profiles),
      _time(time),
      _intervalMinutes(
          keys.GetPeriod(AppConfigKey::AutoHealingIntervalMinutes, GameConstant::AutoHealingIntervalMinutes)),
      _amount(keys.GetValue(AppConfigKey::AutoHealingIntervalHP, GameConstant::AutoHealingIntervalHP)),
      _nextHeal(time, {this, &HeroAutoHealingManager::ResumeTimer}) {
    ResumeTimer();
}

void HeroAutoHealingManager::ResumeTimer() {
    if (_nextHeal.IsRunning()) return;
    DateTime& lastPaid = _profiles.LastAutoHealingTime;
    // A profile with no saved time starts at the present slot, or it would be paid for every slot
    // since the zero date.
    if (lastPaid == DateTime{}) lastPaid = GetLastHealingTime();

    const TimeSpan interval = TimeSpan::FromMinutes(_intervalMinutes);
    const int slots = WholePeriods(_time.Now() - lastPaid, interval);
    // With slots of 30 minutes, a saved 10:00 and a clock at 11:10 give 2 slots; the saved time
    // becomes 11:00 and the next heal is due at 11:30.
    if (slots > 0) lastPaid = GetLastHealingTime();

    // Started first, so that those who hear of the heal can show the time to the next.
    _nextHeal.Start(lastPaid, interval);
    // Widened to 64 bits, so that the product can't overflow an int before Saturated narrows it.
    if (slots > 0) HealHeroes(Saturated(int64_t{slots} * _amount));
}

DateTime HeroAutoHealingManager::GetLastHealingTime() const {
    return StartOfSlot(_time.Now(), TimeSpan::FromMinutes(_intervalMinutes));
}

void HeroAutoHealingManager::HealHeroes(int healAmount) {
    _heroes.HealAllHeroes(healAmount);
}

}  // namespace pelrook
