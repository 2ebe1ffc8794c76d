// The statistics of one level, counted from its events.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "player/profile/Containers.h"

namespace pelrook {

struct GameEvents;

struct GameStatsEvents {
    Event<int /*totalKills*/> MonsterKilledEvent;
};

class GameStats : public Tracked {
public:
    GameStatsEvents Events;

    // A chain's hits minus one.
    int BestCombo = 0;
    int RoundCount = 0;
    int MonsterWaveCount = 0;
    int DurationSec = 0;
    IdMap<int> MonsterKilled;

    explicit GameStats(GameEvents& gameEvents);

    void OnGameStarted();
    void OnGameEnded();

    int MonsterKillCount() const;
    int GetMonsterKill(const std::string& monsterId) const { return MonsterKilled.ValueOr(monsterId, 0); }

    // Hits on monsters, by the weapon's sprite name.
    const IdMap<int>& AttackCountPerWeapons() const { return _attackCountPerWeapons; }

private:
    IdMap<int> _attackCountPerWeapons;
    double _startTime = 0;
};

}  // namespace pelrook
