// A crowded fight played by the autoplayer: the time of a logic step without drawing, and how much faster than the
// game's own clock the fight runs; and the same fight drawn, for the drawing's time on the processor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "app/App.h"
#include "app/Universe.h"
#include "battle/GameController.h"
#include "battle/GameState.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/turns/TurnStates.h"
#include "characters/Hero.h"
#include "characters/Monster.h"
#include "common/config/ConfigLoader.h"
#include "data/TablesAudit.h"
#include "drive/Autoplayer.h"
#include "drive/Driver.h"
#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "player/Player.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/worlds/PlayerLevelManager.h"
#include "player/worlds/PlayerWorldManager.h"

namespace pelrook {
namespace {

constexpr float FrameSeconds = 1.0f / 60;

constexpr const char* SceneXml = R"(
<Node>
  <Camera name="Camera"/>
  <GlobalLight name="GlobalLight"/>
  <Use template="Battle" name="Battle"/>
  <Canvas name="Canvas" SortingOrder="80">
    <CanvasScaler/>
    <Node name="Screens" tag="GameIntroBox"/>
    <Node name="GamePanel" tag="GamePanel" anchor="stretch">
      <HitArea name="TouchZone" tag="GameTouchZone" anchor="stretch"/>
    </Node>
  </Canvas>
</Node>)";

// The boss stage of the last world, with every free cell of the outer rings taken as the hero's turn begins.
class CrowdedFight {
public:
    static constexpr int Crowd = 40;

    explicit CrowdedFight(Engine& engine) : _engine(engine) {
        Universe::Create(ConfigLoader::LoadFromDisk(TablesAudit::WhatStopsTheGame).value());
        App::Instance().InitPlayer();
        Resources::AddTemplate("Scenes/BenchmarkBattle", SceneXml);
        Start();
    }

    // One frame of the game; the time taken by the engine's step alone.
    double Step() {
        Player& player = App::Instance().GetPlayer();
        GameController& game = *_game;
        if (game.State().HasGameEnded || game.FSM().IsIn<GameStateHeroDead>()) Start();
        if (_game->FSM().IsIn<GameStateRotating>()) {
            player.HeroManager().Heal(_game->GetHero().Data(), 10000);
            FillBoard();
        }
        _autoplayer->Act();
        const auto began = std::chrono::steady_clock::now();
        _engine.Step(FrameSeconds);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    }

    int MonsterCount() const { return static_cast<int>(_game->Monsters().GetMonsters().size()); }
    uint64_t FightCount() const { return _fights; }

private:
    void Start() {
        Scenes::Load("BenchmarkBattle");
        _engine.Step(FrameSeconds);
        _game = Scenes::FindComponent<GameController>();
        _game->Init(App::Instance().GetPlayer(), App::Instance().FXManager());
        Player& player = App::Instance().GetPlayer();
        PlayerWorldManager& worlds = player.WorldManager();
        if (!worlds.HasHero("w04")) worlds.SetHero("w04", HeroConfigs::DefaultHeroId);
        const auto level = player.LevelManager().GetLevelByIndex(*worlds.GetWorldData("w04"), 9);
        worlds.OnGameReadyToStart(*level);
        _game->SetLevel(level);
        _game->SetReadyToStart();
        _game->PrepareGame();
        _engine.Step(FrameSeconds);
        _game->StartGame();
        _autoplayer.emplace(AutoplayerOptions{.Seed = ++_fights});
    }

    void FillBoard() {
        MonsterManager& monsters = _game->Monsters();
        const std::vector<std::string> kinds{"starfish", "crabomb", "squid", "eel", "seashell"};
        for (int i = 0; MonsterCount() < Crowd && i < Crowd; ++i) {
            Cell* cell = _game->Grid().GetFreeCellForSpawn(2, GridCircle::LastLayer);
            const MonsterConfig* config = monsters.GetConfig(kinds[static_cast<size_t>(i) % kinds.size()]);
            if (!cell || !config) return;
            monsters.SpawnMonster(0, *cell, *config, CharacterStatBoost::Default, {},
                                  _game->State().Level().WorldIndex);
        }
    }

    Engine& _engine;
    Ref<GameController> _game;
    std::optional<Autoplayer> _autoplayer;
    uint64_t _fights = 0;
};

// Five minutes of the game's time, after a minute to fill the board.
void BattleStep(benchmark::State& state) {
    const auto dataFolder = std::filesystem::temp_directory_path() / "pelrook-bench-battle";
    {
        Engine engine({.DataFolder = dataFolder, .Seed = 1, .VirtualTime = DateTime::From(2026, 1, 5, 14)});
        CrowdedFight fight(engine);
        for (int frame = 0; frame < 3600; ++frame) fight.Step();

        std::vector<double> steps;
        double monsters = 0;
        for (auto _ : state) {
            steps.clear();
            for (int frame = 0; frame < 5 * 3600; ++frame) {
                steps.push_back(fight.Step());
                monsters += fight.MonsterCount();
            }
        }
        double total = 0;
        for (const double step : steps) total += step;
        std::ranges::sort(steps);
        state.counters["step_p50_ms"] = steps[steps.size() / 2] * 1000;
        state.counters["step_p99_ms"] = steps[steps.size() * 99 / 100] * 1000;
        state.counters["step_max_ms"] = steps.back() * 1000;
        state.counters["speedup"] = static_cast<double>(steps.size()) * FrameSeconds / total;
        state.counters["mean_monsters"] = monsters / static_cast<double>(steps.size());
        state.counters["fights"] = static_cast<double>(fight.FightCount());
    }
    std::filesystem::remove_all(dataFolder);
}
BENCHMARK(BattleStep)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// The drawing of one frame, on the processor, without the wait for the device. A function of its own, so that callgrind
// can count it alone: --toggle-collect='*MeasuredDrawing*'.
[[gnu::noinline]] double MeasuredDrawing(Renderer& renderer) {
    const double began = ThreadProcessorSeconds();
    renderer.Render();
    return ThreadProcessorSeconds() - began;
}

// Each frame of the fight drawn at the bench's screen size, after ten seconds of the game's time that read what it
// shows. The range is the frames measured: under callgrind, the short run counts the drawing's instructions, which do
// not depend on what else the machine is doing.
void BattleDrawing(benchmark::State& state) {
    // A folder of its own, as a run under callgrind can overlap a plain one.
    const std::filesystem::path dataFolder = TemporaryFolder("bench-drawing");
    {
        Screen::SetWindowSize({540, 960});
        Engine engine({.DataFolder = dataFolder, .Seed = 1, .VirtualTime = DateTime::From(2026, 1, 5, 14)});
        OffscreenContext context;
        Renderer renderer;
        CrowdedFight fight(engine);
        for (int frame = 0; frame < 600; ++frame) {
            fight.Step();
            renderer.Render();
            renderer.Finish();
        }

        std::vector<double> drawings;
        double quads = 0;
        for (auto _ : state) {
            drawings.clear();
            for (int64_t frame = 0; frame < state.range(0); ++frame) {
                fight.Step();
                drawings.push_back(MeasuredDrawing(renderer));
                renderer.Finish();
                quads += renderer.Stats().Quads;
            }
        }
        std::ranges::sort(drawings);
        state.counters["draw_p50_ms"] = drawings[drawings.size() / 2] * 1000;
        state.counters["draw_p99_ms"] = drawings[drawings.size() * 99 / 100] * 1000;
        state.counters["draw_max_ms"] = drawings.back() * 1000;
        state.counters["mean_quads"] = quads / static_cast<double>(drawings.size());
    }
    std::filesystem::remove_all(dataFolder);
}
BENCHMARK(BattleDrawing)->Arg(3600)->Arg(60)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace pelrook
