/*
 * Starts and ends the engine's global services and runs its frames. BeginStep advances the clock,
 * sound, requests, input, physics, routines, nodes and tweens in a set order, then queues the rest
 * as stages, which ContinueStep runs one per call; Step does both in a row. The services hold
 * their state globally, so the destructor resets them for the next run.
 */
#include "engine/Engine.h"

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Contacts.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/InputRouter.h"
#include "engine/ui/Layout.h"

namespace pelrook {
namespace {

Engine* current = nullptr;

void OpenPlayerData(const std::filesystem::path& folder) {
    Files::OpenDataFolder(folder);
    try {
        Settings::Load(folder);
        Preferences::Load();
    } catch (...) {
        // The constructor fails with this, so no destructor will run to close the folder.
        Files::CloseDataFolder();
        throw;
    }
}

}  // namespace

Engine::Engine(EngineOptions options) : _hasVirtualTime(options.VirtualTime.has_value()) {
    Device::Reset();
    OpenPlayerData(options.DataFolder);
    if (options.IsAudible) Audio::OpenSpeakers();
    Clock::Reset();
    if (options.VirtualTime) Clock::SetVirtualTime(*options.VirtualTime);
    Random::Seed(options.Seed);
    // Set last, so Get works only once the services are up.
    current = this;
}

Engine::~Engine() {
    // Scenes go first, while the services their nodes may use still stand; the data folder closes
    // near the end.
    Scenes::Reset();
    Input::Reset();
    InputRouter::Get().Reset();
    Tweens::Reset();
    Routines::Reset();
    Resources::RemoveAddedTemplates();
    MainThread::Reset();
    Http::Reset();
    Audio::Reset();
    Files::CloseDataFolder();
    current = nullptr;
}

Engine& Engine::Get() {
    if (!current) throw std::logic_error("The engine is not running");
    return *current;
}

void Engine::Step(float seconds) {
    BeginStep(seconds);
    while (ContinueStep()) {
    }
}

void Engine::BeginStep(float seconds) {
    World& world = World::Get();
    _stages.clear();
    const int fixedSteps = Clock::BeginFrame(seconds);
    Audio::Advance(seconds);
    // Virtual time would race ahead of any server, so it passes no faster than real time while a request is out.
    Http::Poll(_hasVirtualTime ? seconds : 0);
    MainThread::RunPosted();
    world.StartNewcomers();
    InputRouter::Get().Route(Input::BeginFrame());

    for (int i = 0; i < fixedSteps; ++i) Contacts::Get().Step();
    Routines::ResumeDue();
    world.Update();
    Tweens::Step();
    // Nodes created during the update and the tweens are started here, before their first
    // LateUpdate.
    world.StartNewcomers();
    world.LateUpdate();
    Layouts::RebuildAll();
    Routines::ResumeAtEndOfFrame();

    // A scene that is left goes in one sweep with whatever else was destroyed, so its last hooks find those intact.
    if (std::optional<Scenes::Change> change = Scenes::TakeDue()) {
        // A frame with a scene change has four stages, an ordinary one has one. The old scene is
        // freed without a limit here, unlike the capped sweep at the frame's end.
        _stages.emplace_back([&world] {
            world.DoomScene();
            world.FreeDoomed();
        });
        _stages.emplace_back([change = std::move(*change)] { Scenes::Enter(change); });
        _stages.emplace_back([&world] {
            world.StartNewcomers();
            world.LateUpdate();
            Layouts::RebuildAll();
        });
    }
    _stages.emplace_back([&world] {
        world.FreeDoomed(World::NodesFreedAFrame);
        Audio::UpdateSpeakers();
    });
}

bool Engine::ContinueStep() {
    if (_stages.empty()) return false;
    // Taken off the queue before it runs, so a stage that throws is not run again.
    const std::function<void()> stage = std::move(_stages.front());
    _stages.pop_front();
    try {
        stage();
    } catch (...) {
        _stages.clear();
        throw;
    }
    return !_stages.empty();
}

void Engine::SetPaused(bool paused) {
    // Only a change goes on, as the main loop calls this on every frame and nap.
    if (std::exchange(_isPaused, paused) == paused) return;
    Audio::SetPaused(paused);
    Log::Guard("Pause", [&] { PauseEvent.Raise(paused); });
}

void Engine::Quit() {
    Log::Guard("Quit", [&] { QuitEvent.Raise(); });
    // Comes after the event, so preferences that its handlers set are written too.
    Preferences::Flush();
}

}  // namespace pelrook
