// What a save and a load cost for a player who has finished the game.
#include <benchmark/benchmark.h>

#include "common/config/ConfigLoader.h"
#include "common/events/AppEvents.h"
#include "common/time/TimeManager.h"
#include "data/GameConfigs.h"
#include "data/TablesAudit.h"
#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "player/Player.h"
#include "player/PlayerManager.h"
#include "player/account/PlayerStatsManager.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/heroes/PlayerWeaponManager.h"
#include "player/worlds/PlayerLevelManager.h"
#include "player/worlds/PlayerWorldManager.h"

namespace pelrook {
namespace {

// Gives a player progress in the weapons, heroes, monsters and levels of the tables, then times
// writing that player as JSON and parsing the JSON back. WithFinishedGame builds and tears down
// the surroundings and lends the player to a callback, which runs the timed loop itself, so the
// set-up is not measured.
void FinishTheGame(Player& player) {
    const GameConfigs& configs = player.Configs();
    for (const WeaponConfig* weapon : configs.Weapons.GetConfigs()) player.WeaponManager().AddXP(weapon->Id, 500);
    for (const HeroConfig* hero : configs.Heroes.GetConfigs()) {
        player.HeroManager().AddXP(hero->Id, 500);
        player.StatsManager().OnGameStarted(hero->Id, player.WeaponManager().GetOwnedWeapons());
    }
    IdMap<int> kills;
    for (const MonsterConfig* monster : configs.Monsters.GetConfigs()) kills[monster->Id] = 1000;
    player.StatsManager().MergeGameStats(kills, 12, nullptr, GameEndingReason::Win);

    PlayerWorldManager& worlds = player.WorldManager();
    // The rows are levels, so a world with ten of them goes through UnlockWorld ten times, each
    // time just before that level is ended. Each row's world must have a record, as the result is
    // dereferenced.
    for (const LevelConfig* row : configs.Levels.GetConfigs()) {
        WorldData& world = *worlds.GetWorldData(row->WorldId);
        worlds.UnlockWorld(world, Vec3(0));
        worlds.OnLevelEnded(true, *player.LevelManager().GetLevelByIndex(world, row->Index), false, 0, 0, 20);
    }
}

void WithFinishedGame(const std::function<void(const Player&)>& measure) {
    const auto dataFolder = std::filesystem::temp_directory_path() / "pelrook-bench-profile";
    {
        // The inner block ends the engine and the player's manager before the engine's folder is
        // removed.
        const Engine engine({.DataFolder = dataFolder});
        AppEvents events;
        PlayerManager manager("profile");
        Player& player = manager.InitPlayer(
            std::make_shared<GameConfigs>(ConfigLoader::LoadFromDisk(TablesAudit::WhatStopsTheGame).value()),
            *Node::Create("Clock")->Add<TimeManager>(), events);
        FinishTheGame(player);
        measure(player);
    }
    std::filesystem::remove_all(dataFolder);
}

void WriteProfile(benchmark::State& state) {
    WithFinishedGame([&](const Player& player) {
        for (auto _ : state) benchmark::DoNotOptimize(player.ToJson());
        // Measured on one more call after the loop, outside the timing.
        state.counters["bytes"] = static_cast<double>(player.ToJson().size());
    });
}

void ReadProfile(benchmark::State& state) {
    WithFinishedGame([&](const Player& player) {
        // Written once ahead of the loop, so that only the parsing is timed.
        const std::string json = player.ToJson();
        for (auto _ : state) benchmark::DoNotOptimize(PlayerProfile::Parse(json));
    });
}

BENCHMARK(WriteProfile)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadProfile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelrook
