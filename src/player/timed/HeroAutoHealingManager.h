// Resting: the day is cut into slots from midnight, and every owned hero heals a little at the end of each.
#pragma once

#include "player/profile/PlayerProfile.h"
#include "player/timed/Countdown.h"

namespace pelrook {

class AppConfigs;
class PlayerHeroManager;

class HeroAutoHealingManager : public Tracked {
public:
    HeroAutoHealingManager(PlayerHeroManager& heroes, HeroProfiles& profiles, const AppConfigs& keys,
                           TimeManager& time);

    // Nobody heals during a fight; resuming pays for the slots that ended meanwhile.
    void PauseTimer() { _nextHeal.Stop(); }
    void ResumeTimer();

    // 0 while paused.
    int GetCooldownSecondRemaining() const { return _nextHeal.SecondsLeft(); }

    // The start of the present slot.
    DateTime GetLastHealingTime() const;

    float GetHealingIntervalMinutes() const { return static_cast<float>(_intervalMinutes); }
    int GetHealingAmount() const { return _amount; }
    void HealHeroes(int healAmount);

private:
    PlayerHeroManager& _heroes;
    HeroProfiles& _profiles;
    TimeManager& _time;
    int _intervalMinutes;
    int _amount;
    Countdown _nextHeal;
};

}  // namespace pelrook
