/*
 * Turns a level's events into running totals by subscribing to them at construction. Kills are
 * raised again with the new total. OnGameStarted must run before OnGameEnded, since the duration
 * is the difference between their clock readings.
 */
#include "battle/GameStats.h"

#include "battle/turns/GameStateMessage.h"
#include "engine/core/Clock.h"
#include "player/events/GameEvents.h"

namespace pelrook {

GameStats::GameStats(GameEvents& gameEvents) {
    gameEvents.ComboFinishedEvent.Subscribe(this, [this](int combo) { BestCombo = std::max(BestCombo, combo); });
    gameEvents.MonsterKilledEvent.Subscribe(
        this, [this](const CharacterReport& monster, const std::string& /*weaponId*/, const LevelData&) {
            // Counted before the raise, so that listeners get a total that includes this kill.
            ++MonsterKilled[monster.Id];
            Events.MonsterKilledEvent.Raise(MonsterKillCount());
        });
    gameEvents.RoundStartedEvent.Subscribe(this, [this] { ++RoundCount; });
    gameEvents.GameStateMessageEvent.Subscribe(this, [this](const GameStateMessage& message) {
        if (message.Is<MonsterSpawnedMessage>()) ++MonsterWaveCount;
    });
    gameEvents.WeaponUsedEvent.Subscribe(this, [this](const std::string& name) { ++_attackCountPerWeapons[name]; });
}

void GameStats::OnGameStarted() {
    _startTime = Clock::GameTime();
}

void GameStats::OnGameEnded() {
    // The cast drops the fraction: 61.9 counts as 61.
    DurationSec = static_cast<int>(Clock::GameTime() - _startTime);
}

int GameStats::MonsterKillCount() const {
    int total = 0;
    for (const auto& [monsterId, count] : MonsterKilled) total += count;
    return total;
}

}  // namespace pelrook
