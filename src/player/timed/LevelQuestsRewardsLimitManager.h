// The reward window: a stage's quests pay their King Tokens once in each, and free heals come back with the next.
#pragma once

#include "engine/core/Event.h"
#include "player/profile/PlayerProfile.h"
#include "player/timed/Countdown.h"

namespace pelrook {

class Player;

struct LevelQuestsRewardsLimitEvents {
    Event<> LevelQuestsRewardsLimitResetEvent;
};

class LevelQuestsRewardsLimitManager : public Tracked {
public:
    LevelQuestsRewardsLimitEvents Events;

    LevelQuestsRewardsLimitManager(Player& player, LevelQuestsRewardsLimitProfile& profile);

    int GetCooldownSecondRemaining() const { return _window.SecondsLeft(); }
    float GetCooldownHours() const { return static_cast<float>(_hours); }

private:
    DateTime CurrentWindowStart() const;
    void OnWindowEnded();

    Player& _player;
    LevelQuestsRewardsLimitProfile& _profile;
    int _hours;
    Countdown _window;
};

}  // namespace pelrook
