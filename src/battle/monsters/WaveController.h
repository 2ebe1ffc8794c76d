// Decides when monsters arrive and which: easy and hard waves, each kind under its own cap and period, and the boss
// once.
#pragma once

#include <optional>

#include "battle/monsters/SpawnPatterns.h"
#include "engine/scene/Component.h"

namespace pelrook {

class GameState;
class Monster;
class MonsterManager;
struct GameEvents;

// Either kind of spawn sends a MonsterSpawnedMessage once its monsters have appeared.
class WaveController : public Component {
public:
    void Init(MonsterManager& monsterManager, GameState& state, GridCircle& grid, GameEvents& gameEvents);

    bool MustSpawnMoreMonsters();

    // Brings the waves that are due; false when no group of theirs fitted under the caps.
    bool SpawnMonsters();

    // For a spell. These monsters belong to no wave.
    void SpawnMonsters(const std::string& monsterId, int monsterCount, SpawnPattern pattern, RingBand band,
                       bool forceNoSpaces);

    // Whether a wave is due by its period, and there is room for it.
    bool MaybeForceEasyMonsterSpawn();
    bool MaybeForceHardMonsterSpawn();
    bool MaybeForceMonsterSpawnDueToTurnsCount() {
        return MaybeForceEasyMonsterSpawn() || MaybeForceHardMonsterSpawn();
    }

private:
    using Monsters = std::vector<Ref<Monster>>;

    void SetupWaves();
    WaveMonsters PickHardWave();
    bool IsPeriodOver(int lastSpawnRound, int period) const;

    // `askedSoFar` counts the monsters asked for in this spawn, and so times each group.
    void SpawnWave(const WaveMonsters& wave, Monsters& current, int cap, int& askedSoFar);
    Monsters SpawnGroup(const MonsterPattern& group, RingBand band, bool forceNoSpaces, float delay);
    bool HasRow(const std::string& monsterId) const;
    void AnnounceWhenIn(int monsterCount);

    Ref<MonsterManager> _monsterManager;
    Ref<GameState> _state;
    Ref<GridCircle> _grid;
    GameEvents* _gameEvents = nullptr;

    // The boss's monsters count with the hard waves'.
    Monsters _currentWaveEasy;
    Monsters _currentWaveHard;

    // Without the boss's, which is kept apart until it has come.
    std::vector<WaveMonsters> _hardWaves;
    WaveMonsters _bossWaves;

    // The hard waves with a quest's target that have not come yet; they go first.
    std::vector<int> _hardWavesIndex;
};

}  // namespace pelrook
