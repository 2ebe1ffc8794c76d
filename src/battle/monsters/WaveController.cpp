/*
 * Sorts a level's hard waves at the start, then spawns easy, boss and hard waves as they fall due.
 * A wave is due when none of its kind is left standing, or when its period is over and there is
 * room under its cap. Each group of a wave is checked against the cap, given cells by
 * FindCellsForPattern and spawned with staggered delays, and a message is scheduled for when the
 * monsters are in. The lists of current monsters are pruned whenever they are counted, so the
 * counts follow deaths without any event.
 */
#include "battle/monsters/WaveController.h"

#include "battle/GameState.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/turns/GameStateMessage.h"
#include "characters/Monster.h"
#include "common/utils/CollectionUtils.h"
#include "common/utils/RoutineExtensions.h"
#include "engine/core/Log.h"

namespace pelrook {
namespace {

// Forgets those who are gone, or doomed to explode, and counts the rest.
int CountStanding(std::vector<Ref<Monster>>& monsters) {
    // The pruning is permanent: a monster dropped here no longer takes up room under its cap, even
    // if it is still on the board waiting to explode.
    std::erase_if(monsters, [](const Ref<Monster>& monster) {
        return !monster || monster->IsDead() || !monster->CurrentCell() || monster->IsBombMode() ||
               monster->IsEnteringBombMode;
    });
    return static_cast<int>(monsters.size());
}

}  // namespace

void WaveController::Init(MonsterManager& monsterManager, GameState& state, GridCircle& grid, GameEvents& gameEvents) {
    _monsterManager = monsterManager;
    _state = state;
    _grid = grid;
    _gameEvents = &gameEvents;
    // Comes last, since it reads the level from `_state` and the monster table from
    // `_monsterManager`.
    SetupWaves();
}

void WaveController::SetupWaves() {
    const LevelData& level = _state->Level();
    const auto isBoss = [this](const MonsterPattern& group) {
        const MonsterConfig* config = _monsterManager->GetConfig(group.MonsterId);
        return config && config->IsBoss();
    };
    const auto isQuestTarget = [&](const MonsterPattern& group) {
        return level.AreQuestsTargetMonsterId(group.MonsterId);
    };

    for (const WaveMonsters& wave : level.GetHardWaves()) {
        // Only the first wave with a boss is set apart. A later one is stored as an ordinary hard
        // wave.
        if (_bossWaves.empty() && std::ranges::any_of(wave, isBoss)) {
            _bossWaves = wave;
            continue;
        }
        // The index is taken before the push, so it is the place the wave is about to get. Skipped
        // boss waves leave no gap: from A, boss, Q, where Q holds a quest target, `_hardWaves`
        // becomes A, Q and the index is 1.
        if (std::ranges::any_of(wave, isQuestTarget)) _hardWavesIndex.push_back(static_cast<int>(_hardWaves.size()));
        _hardWaves.push_back(wave);
    }
    CollectionUtils::Shuffle(_hardWavesIndex);
}

bool WaveController::MustSpawnMoreMonsters() {
    return MaybeForceMonsterSpawnDueToTurnsCount() || _monsterManager->AreMonstersAllDead() ||
           CountStanding(_currentWaveEasy) == 0 || CountStanding(_currentWaveHard) == 0;
}

bool WaveController::MaybeForceEasyMonsterSpawn() {
    const LevelData& level = _state->Level();
    return CountStanding(_currentWaveEasy) < level.GetEasyMaxMonsters() &&
           IsPeriodOver(_state->LastEasyMonsterSpawnRound, level.RoundCountBetweenWaveEasy());
}

bool WaveController::MaybeForceHardMonsterSpawn() {
    const LevelData& level = _state->Level();
    return CountStanding(_currentWaveHard) < level.GetHardMaxMonsters() &&
           IsPeriodOver(_state->LastHardMonsterSpawnRound, level.RoundCountBetweenWaveHard());
}

bool WaveController::IsPeriodOver(int lastSpawnRound, int period) const {
    // In round 1 the period counts as over whatever the last spawn round holds. After that, a wave
    // that came in round 2 with a period of 3 is due again in round 5.
    return _state->WaveRoundCount == 1 || _state->WaveRoundCount - lastSpawnRound >= period;
}

bool WaveController::SpawnMonsters() {
    const LevelData& level = _state->Level();
    // Both decisions are made before anything spawns. The boss's monsters join `_currentWaveHard`
    // below, and counting after that could call off a hard wave that was due.
    const bool spawnEasy = CountStanding(_currentWaveEasy) == 0 || MaybeForceEasyMonsterSpawn();
    const bool spawnHard = CountStanding(_currentWaveHard) == 0 || MaybeForceHardMonsterSpawn();
    int asked = 0;
    if (spawnEasy) {
        // The round is noted even if no group fits under the cap, so the period starts again
        // either way.
        _state->LastEasyMonsterSpawnRound = _state->WaveRoundCount;
        SpawnWave(CollectionUtils::Pick(level.GetEasyWaves()), _currentWaveEasy, level.GetEasyMaxMonsters(), asked);
    }
    // The exchange empties `_bossWaves` as it hands the wave over, so later calls loop over
    // nothing. Coming before the hard wave, the boss's monsters take their room under the shared
    // cap first.
    SpawnWave(std::exchange(_bossWaves, {}), _currentWaveHard, level.GetHardMaxMonsters(), asked);
    if (spawnHard) {
        _state->LastHardMonsterSpawnRound = _state->WaveRoundCount;
        SpawnWave(PickHardWave(), _currentWaveHard, level.GetHardMaxMonsters(), asked);
    }
    // `asked` has run through all the waves of this call, so the message is timed for the whole
    // spawn and not for its last wave.
    AnnounceWhenIn(asked);
    return asked > 0;
}

WaveMonsters WaveController::PickHardWave() {
    if (_hardWavesIndex.empty()) return CollectionUtils::Pick(_hardWaves);
    // The list holds positions in `_hardWaves`, each once, so erasing by value removes just this
    // one. The wave itself stays in `_hardWaves` and can be picked again once the list is empty.
    const int index = CollectionUtils::Pick(_hardWavesIndex);
    std::erase(_hardWavesIndex, index);
    return _hardWaves[index];
}

void WaveController::SpawnWave(const WaveMonsters& wave, Monsters& current, int cap, int& askedSoFar) {
    const LevelData& level = _state->Level();
    // A shape starts below the upper end of its band, so the + 1 lets it reach the level's highest
    // ring: 1 to 2 becomes the band 1 to 3, and the start is ring 1 or 2.
    const RingBand levelBand{level.GetMonsterSpawnLayerMin(), level.GetMonsterSpawnLayerMax() + 1};
    for (const MonsterPattern& group : wave) {
        // A group comes whole or not at all, but a smaller one after it may still fit. With a cap
        // of 5 and 3 standing, a group of 3 is skipped and a group of 2 comes. Monsters of earlier
        // groups are already in `current` and count here.
        if (group.MonsterCount + CountStanding(current) > cap || !HasRow(group.MonsterId)) continue;
        // A layer of -1 means that the group names no ring of its own and uses the level's band.
        const RingBand band =
            group.SpawningLayer == -1 ? levelBand : RingBand{group.SpawningLayer, group.SpawningLayer};
        const Monsters spawned = SpawnGroup(group, band, false, MonsterManager::Stagger(askedSoFar));
        current.insert(current.end(), spawned.begin(), spawned.end());
        askedSoFar += group.MonsterCount;
    }
}

void WaveController::SpawnMonsters(const std::string& monsterId, int monsterCount, SpawnPattern pattern, RingBand band,
                                   bool forceNoSpaces) {
    // The spawned list is dropped, so these monsters count towards no cap. The message below is
    // scheduled even if the id has no row or no cell was found.
    if (HasRow(monsterId)) SpawnGroup({pattern, monsterId, monsterCount}, band, forceNoSpaces, 0);
    AnnounceWhenIn(monsterCount);
}

// Callers must check HasRow first, because the config is dereferenced without a test. With too few
// cells it warns and spawns on those it has; with no list at all it spawns nothing, the reason
// having been logged already.
WaveController::Monsters WaveController::SpawnGroup(const MonsterPattern& group, RingBand band, bool forceNoSpaces,
                                                    float delay) {
    const auto cells = FindCellsForPattern(*_grid, group.Pattern, group.MonsterCount, band, forceNoSpaces);
    if (!cells) return {};
    if (std::ssize(*cells) != group.MonsterCount) {
        Log::Warning(
            "FindCellsForPattern() wasn't able to find a cell for the monster count requested. "
            "Pattern = {}, cell found = {}, monster count = {}",
            ToString(group.Pattern), cells->size(), group.MonsterCount);
    }

    const MonsterConfig& config = *_monsterManager->GetConfig(group.MonsterId);
    Monsters spawned;
    for (Cell* cell : *cells) {
        if (cell->IsOccupied()) {
            Log::Warning("About to spawn a monster ({}) OVER another one {} at {}", config.Id,
                         cell->OccupiedBy()->ToString(), cell->ToString());
        }
        // The size before the push is the monster's index in its group, so the first waits for
        // `delay` and Stagger(0), the next for `delay` and Stagger(1).
        const float ownDelay = delay + MonsterManager::Stagger(static_cast<int>(spawned.size()));
        spawned.push_back(_monsterManager->SpawnMonster(ownDelay, *cell, config, _state->MonsterBoosts(), {},
                                                        _state->Level().IsUnderwater()));
    }
    return spawned;
}

bool WaveController::HasRow(const std::string& monsterId) const {
    if (_monsterManager->GetConfig(monsterId)) return true;
    Log::Warning("Can't spawn \"{}\": the monster table has no such row", monsterId);
    return false;
}

void WaveController::AnnounceWhenIn(int monsterCount) {
    RoutineExtensions::Execute(this, MonsterManager::AppearDuration + MonsterManager::Stagger(monsterCount),
                               [this] { _gameEvents->GameStateMessageEvent.Raise(MonsterSpawnedMessage{}); });
}

}  // namespace pelrook
