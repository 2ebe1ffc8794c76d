#include "drive/BenchPlay.h"

#include <CLI/CLI.hpp>
#include <sstream>

#include "app/App.h"
#include "battle/GameController.h"
#include "battle/GameOverContinueManager.h"
#include "battle/GameState.h"
#include "battle/turns/TurnStates.h"
#include "characters/Hero.h"
#include "drive/Autoplayer.h"
#include "drive/Crowd.h"
#include "drive/GalleryProfiles.h"
#include "drive/Script.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/scene/Scenes.h"
#include "player/Player.h"
#include "player/PlayerManager.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/worlds/PlayerWorldManager.h"

namespace pelrook {
namespace {

using WallSpan = std::chrono::duration<double>;

// The late player's way to the home screen, on to the fourth world three pages along, and into its stage under way.
constexpr const char* ToHome = "until Play 15\nwait 3\n";
constexpr const char* ToFourthWorld =
    "drag 900 900 150 900\nwait 1.5\ndrag 900 900 150 900\nwait 1.5\ndrag 900 900 150 900\nwait 2\n";
constexpr const char* ToBriefing = "tap Play\nuntil WeaponsHeading 2\nwait 1\n";
constexpr const char* ToFight = "tap Play\nuntil WeaponButton0 15\n";

constexpr int FullHeal = 100000;

double InMilliseconds(WallSpan span) {
    return span.count() * 1000;
}

Piece PlayScript(Driver& driver, std::string script) {
    std::istringstream lines(script);
    co_await RunScriptCR(driver, lines, "bench");
}

constexpr float Glance = 0.25f;

// Cards come face down, and each tap turns one or moves on.
Piece TapThroughReveals(Driver& driver) {
    for (int taps = 0; taps < 20 && driver.CanTap("Tap"); ++taps) {
        co_await driver.TapCR("Tap");
        co_await driver.WaitCR(Glance);
    }
}

// A reward may come a moment after the home screen, such as a step of the King's track that a fight's tokens complete.
Piece GoHome(Driver& driver) {
    for (int tries = 0; tries < 3; ++tries) {
        co_await PlayScript(driver, "home\n");
        co_await driver.WaitCR(Glance);
        if (!driver.CanTap("Tap")) co_return;
        co_await TapThroughReveals(driver);
    }
}

Player& CurrentPlayer() {
    Player* player = App::IsCreated() ? App::Instance().GetPlayerManager().CurrentPlayer() : nullptr;
    if (!player) throw DriveError("There is no player yet");
    return *player;
}

Ref<GameController> RunningFight() {
    const Ref<GameController> game = Scenes::FindComponent<GameController>();
    const bool isOn = game && game->IsReadyToStart() && game->FSM().CurrentState() && !game->State().HasGameEnded &&
                      !game->GameOverManager().IsOfferActive();
    return isOn ? game : Ref<GameController>();
}

// Draws each frame that the driver plays, or one in a few, and counts it towards the scene that is being measured.
class FrameMeter {
public:
    explicit FrameMeter(Driver& driver) : _renderer(driver.GetRenderer()) {
        driver.WatchFrames([this](const Driver::StepTime& step) { return OnFrame(step); });
    }

    // Until the next call, frames count towards this scene, up to the most given; none for frames that count for
    // nothing. With `onlyInFights`, only the frames of a level under way count.
    void Measure(SceneMeter* scene, bool onlyInFights = false, int drawEvery = 1, int mostFrames = 0) {
        _scene = scene;
        _onlyInFights = onlyInFights;
        _drawEvery = drawEvery;
        _mostFrames = mostFrames;
        _frame = 0;
    }

private:
    // A frame that is drawn is shown, which in a page waits for the browser's next animation frame, and counts in the
    // frame's time.
    Piece OnFrame(Driver::StepTime step) {
        const auto began = std::chrono::steady_clock::now();
        const double driverSeconds = WallSpan(began - _lastReturn).count();
        const bool isFull = _scene && _mostFrames > 0 && _scene->Frames() >= _mostFrames;
        SceneMeter* scene = _scene && !isFull && (!_onlyInFights || RunningFight()) ? _scene : nullptr;
        if (_frame++ % _drawEvery != 0) {
            if (scene) scene->AddUndrawn(driverSeconds);
            _lastReturn = std::chrono::steady_clock::now();
            co_return;
        }
        const double processorBegan = ThreadProcessorSeconds();
        _renderer.Render();
        const double submitted = ThreadProcessorSeconds() - processorBegan;
        _renderer.Finish();
        co_await FrameShown();
        const auto drawn = std::chrono::steady_clock::now();
        if (scene) {
            scene->Add({.StepMs = step.ProcessorSeconds * 1000,
                        .DrawCpuMs = submitted * 1000,
                        .FrameMs = step.Seconds * 1000 + InMilliseconds(drawn - began),
                        .DrawCalls = _renderer.Stats().DrawCalls},
                       driverSeconds);
        }
        _lastReturn = std::chrono::steady_clock::now();
    }

    Renderer& _renderer;
    SceneMeter* _scene = nullptr;
    bool _onlyInFights = false;
    int _drawEvery = 1;
    int _mostFrames = 0;
    int64_t _frame = 0;
    std::chrono::steady_clock::time_point _lastReturn = std::chrono::steady_clock::now();
};

// The stage of the first fight, to which each later one goes back, with the hero healed: a win moves the player on and
// a fall moves the player back, so that Play would otherwise lead elsewhere each time.
class Stage {
public:
    void Note(const GameController& game) {
        _world = game.Level()->WorldId;
        _index = game.Level()->LevelIndex;
    }

    // From the end of a fight, through the home screen, into the stage's fight.
    Piece FightAgain(Driver& driver) const {
        for (int tries = 0; tries < 3 && !RunningFight(); ++tries) {
            co_await GoHome(driver);
            PlayerWorldManager& worlds = CurrentPlayer().WorldManager();
            worlds.SetLastSelectedWorldId(_world);
            worlds.SetLastSelectedLevelIndex(_world, _index);
            if (HeroData* hero = CurrentPlayer().HeroManager().GetHeroData(worlds.GetCurrentWorldHeroId())) {
                CurrentPlayer().HeroManager().Heal(*hero, FullHeal);
            }
            co_await PlayScript(driver, ToBriefing);
            co_await TapThroughReveals(driver);
            if (driver.CanTap("Play")) co_await PlayScript(driver, ToFight);
        }
        const Ref<GameController> game = RunningFight();
        if (!game || game->Level()->WorldId != _world || game->Level()->LevelIndex != _index) {
            throw DriveError("The fight is not on the bench's stage. On the screen:\n" + driver.DescribeScreen());
        }
    }

private:
    std::string _world;
    int _index = 0;
};

// At the start of each of the hero's turns, the board is filled again.
class Crowding {
public:
    void Keep(GameController& game) {
        const bool isHerosTurn = game.FSM().IsIn<GameStateRotating>();
        if (isHerosTurn && !_wasHerosTurn) _crowd.Fill(game);
        _wasHerosTurn = isHerosTurn;
    }

private:
    Crowd _crowd;
    bool _wasHerosTurn = false;
};

Piece MeasureCrowdedFight(Driver& driver, const BenchPlan& plan, FrameMeter& meter, SceneMeter& scene, Stage& stage) {
    co_await PlayScript(driver, std::string(ToFourthWorld) + ToBriefing);
    // From the level's start, whose first frames load what it shows.
    meter.Measure(&scene, true, 1, plan.FightFrames);
    co_await PlayScript(driver, ToFight);
    Ref<GameController> game = RunningFight();
    if (!game) throw DriveError("No fight began. On the screen:\n" + driver.DescribeScreen());
    stage.Note(*game);

    Crowding crowding;
    std::optional<Autoplayer> autoplayer(AutoplayerOptions{.Seed = driver.Seed()});
    while (scene.Frames() < plan.FightFrames) {
        if (!RunningFight()) {
            co_await stage.FightAgain(driver);
            crowding = {};
            autoplayer.emplace(AutoplayerOptions{.Seed = driver.Seed() + static_cast<uint64_t>(scene.Frames())});
        }
        if ((game = RunningFight())) crowding.Keep(*game);
        autoplayer->Act();
        co_await driver.StepCR();
    }
    // The rest of the fight, which goes on without crowding, is not part of it.
    meter.Measure(nullptr, false, plan.DrawEvery);
    co_await GoHome(driver);
}

Piece MeasureFights(Driver& driver, const BenchPlan& plan, FrameMeter& meter, BenchReport& report, const Stage& stage) {
    SceneMeter fights;
    meter.Measure(&fights, true, plan.DrawEvery);
    const std::vector<int> samples = MemorySampleFights(plan.Fights);
    for (int fight = 1; fight <= plan.Fights; ++fight) {
        co_await stage.FightAgain(driver);
        Autoplayer autoplayer({.Seed = driver.Seed() + static_cast<uint64_t>(fight)});
        co_await autoplayer.FightCR(driver);
        if (std::ranges::count(samples, fight) == 0) continue;
        co_await GoHome(driver);
        report.RssAfterFights.push_back({fight, ResidentMiB(), HeapInUseMiB()});
    }
    meter.Measure(nullptr);
    report.Fights = fights.Figures();
}

}  // namespace

void DeclareBenchPlan(CLI::App& app, BenchPlan& plan) {
    const std::tuple<const char*, int BenchPlan::*, const char*> Counts[] = {
        {"--home-frames", &BenchPlan::HomeFrames, "Frames of the idle home screen"},
        {"--fight-frames", &BenchPlan::FightFrames, "Frames of the crowded fight"},
        {"--fights", &BenchPlan::Fights, "Fights played afterwards, for the memory"},
        {"--draw-every", &BenchPlan::DrawEvery, "In those fights, one frame in this many is drawn"},
    };
    for (const auto& [name, count, help] : Counts) {
        app.add_option(name, plan.*count, help)->check(CLI::PositiveNumber)->capture_default_str();
    }
}

BenchReport MeasureBareWindow(SteadyTime spawnedAt) {
    const OffscreenContext context;
    GlDevice::ClearAndFinish(Color::Black);
    return {.FirstFrameSeconds = WallSpan(std::chrono::steady_clock::now() - spawnedAt).count(),
            .PeakRssMiB = PeakResidentMiB(),
            .Renderer = GlDevice::Name()};
}

BenchReport MeasureGame(DriverOptions options, const BenchPlan& plan, SteadyTime spawnedAt) {
    // The game starts as a player's launch does: its window opens while the assets' index is read, and the profile is
    // found on the disk, where storing it here first would put a transaction's waits for the disk into the first frame.
    options.OpensWindowFirst = true;
    options.StoresProfileFirst = false;
    BenchReport report;
    MeasureGameCR(std::move(options), plan, spawnedAt, report).Finish();
    return report;
}

Piece MeasureGameCR(DriverOptions options, BenchPlan plan, SteadyTime spawnedAt, BenchReport& report) {
    if (options.Profile.empty()) options.Profile = LateProfile;
    Driver driver(std::move(options));
    FrameMeter meter(driver);
    driver.GetRenderer().Render();
    driver.GetRenderer().Finish();
    report = {.FirstFrameSeconds = WallSpan(std::chrono::steady_clock::now() - spawnedAt).count(),
              .Renderer = GlDevice::Name()};

    co_await PlayScript(driver, ToHome);
    SceneMeter home;
    meter.Measure(&home);
    co_await driver.StepCR(plan.HomeFrames);
    meter.Measure(nullptr);
    report.Home = home.Figures();

    SceneMeter fight;
    Stage stage;
    co_await MeasureCrowdedFight(driver, plan, meter, fight, stage);
    report.Fight = fight.Figures();

    co_await MeasureFights(driver, plan, meter, report, stage);
    driver.Quit();
    report.PeakRssMiB = PeakResidentMiB();
}

}  // namespace pelrook
