// Takes a sheet through the audit that a folder's, a cached or a published one must pass, and when the game would run
// on it, through the tables, a new player and the first turns of one of its stages. The input's first line names the
// sheet that the rest replaces in the shipped bundle, such as "Level"; its length chooses the stage. An error in the
// log, a fight that never comes back to the hero and a crash are findings alike.
#include <cstdlib>

#include "Harness.h"
#include "app/App.h"
#include "app/Universe.h"
#include "battle/GameOverContinueManager.h"
#include "battle/GameState.h"
#include "battle/turns/GameStateMessage.h"
#include "battle/turns/TurnStates.h"
#include "common/config/ConfigsData.h"
#include "data/GameConfigs.h"
#include "data/TablesAudit.h"
#include "engine/Engine.h"
#include "engine/platform/Files.h"
#include "engine/resources/Resources.h"
#include "player/Player.h"
#include "player/events/GameEvents.h"
#include "player/heroes/PlayerHeroManager.h"
#include "support/BattleStage.h"

namespace pelrook {
namespace {

constexpr float FrameSeconds = 1.0f / 60;
constexpr int Turns = 4;

// A player waits at most this long for the next turn: the longest of the shipped stages' turns takes seconds.
constexpr int PatienceFrames = 120 * 60;

const std::filesystem::path& DataFolder() {
    static const std::filesystem::path folder = [] {
        std::string path = std::filesystem::temp_directory_path() / "pelrook-fuzz-XXXXXX";
        if (!mkdtemp(path.data())) std::abort();
        return std::filesystem::path(path);
    }();
    return folder;
}

const ConfigsData& Shipped() {
    static const ConfigsData bundle = [] {
        const DataFile* file = Resources::Load<DataFile>("Configs/configsMaster");
        std::optional<ConfigsData> read =
            file ? ConfigsData::FromJson(Files::Read(file->File).value_or("")) : std::nullopt;
        if (!read) {
            fmt::print(stderr, "The baked tables are missing: build the release preset's assets first\n");
            std::abort();
        }
        return *read;
    }();
    return bundle;
}

// What the game would have said in a test, where an error fails it.
void Expect(bool holds, std::string_view what, Log::Capture& log) {
    const std::vector<std::string> errors = log.Take(Log::Level::Error);
    if (holds && errors.empty()) return;
    fmt::print(stderr, "{}\n", holds ? "An error was logged" : what);
    for (const std::string& error : errors) fmt::print(stderr, "error: {}\n", error);
    std::abort();
}

void Play(const ConfigsData& bundle, size_t choice, Log::Capture& log) {
    std::filesystem::remove_all(DataFolder());
    std::filesystem::create_directories(DataFolder());
    Engine engine(EngineOptions{.DataFolder = DataFolder(), .Seed = 1, .VirtualTime = DateTime::From(2026, 1, 5, 14)});
    const auto step = [&engine] { engine.Step(FrameSeconds); };

    Universe::Create(bundle);
    App::Instance().InitPlayer();
    Player& player = App::Instance().GetPlayer();
    const auto& levels = player.Configs().Levels.GetConfigs();
    const LevelConfig& level = *levels[choice % levels.size()];
    const BattleStage stage = StartStage(player, level.WorldId, level.Index, 1, step);
    Expect(stage.Game && stage.Game->IsReadyToStart(), "The stage did not start", log);

    GameController& game = *stage.Game;
    for (int turn = 0; turn < Turns; ++turn) {
        int frames = 0;
        const auto waits = [&] {
            return game.FSM().IsIn<GameStateRotating>() || game.GameOverManager().IsOfferActive() ||
                   game.State().HasGameEnded;
        };
        while (!waits() && frames++ < PatienceFrames) step();
        Expect(waits(), "The fight never came back to the hero", log);
        if (!game.FSM().IsIn<GameStateRotating>()) break;
        game.Events().GameStateMessageEvent.Raise(UserTapMessage{});
        step();
    }
    Expect(true, "", log);
}

}  // namespace
}  // namespace pelrook

// Each input builds and frees a whole game, and the freed blocks that the address checker holds back to catch late uses
// would fill the memory that libFuzzer allows within minutes.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=32";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelrook;
    Log::Capture log;
    std::string_view sheet = Fuzz::Text(data, size);
    const auto type = EnumFromName<ConfigType>(Fuzz::TakeLine(sheet));
    if (!type || *type == ConfigType::Version || !ConfigsProperties::FindSheet(*type)) return 0;

    ConfigsData bundle = Shipped();
    bundle.SetData(*type, std::string(sheet));
    const bool passes = TablesAudit::WhatStopsTheGame(bundle).empty();
    Expect(true, "", log);
    if (passes) Play(bundle, size, log);
    return 0;
}
