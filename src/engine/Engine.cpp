#include "engine/Engine.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Contacts.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace pelrook {
namespace {

Engine* current = nullptr;

}  // namespace

Engine::Engine(EngineOptions options) {
    Clock::Reset();
    if (options.VirtualTime) Clock::SetVirtualTime(*options.VirtualTime);
    Random::Seed(options.Seed);
    current = this;
}

Engine::~Engine() {
    Scenes::Reset();
    Input::Reset();
    Tweens::Reset();
    Routines::Reset();
    Resources::RemoveAddedTemplates();
    current = nullptr;
}

Engine& Engine::Get() {
    if (!current) throw std::logic_error("The engine is not running");
    return *current;
}

void Engine::Step(float seconds) {
    World& world = World::Get();
    const int fixedSteps = Clock::BeginFrame(seconds);
    world.StartNewcomers();
    Input::BeginFrame();

    for (int i = 0; i < fixedSteps; ++i) Contacts::Get().Step();
    Routines::ResumeDue();
    world.Update();
    Tweens::Step();
    world.StartNewcomers();
    world.LateUpdate();
    Routines::ResumeAtEndOfFrame();

    world.FreeDoomed();
    if (Scenes::ChangeIfDue()) {
        world.StartNewcomers();
        world.LateUpdate();
    }
}

void Engine::SetPaused(bool paused) {
    if (std::exchange(_isPaused, paused) != paused) Log::Guard("Pause", [&] { PauseEvent.Raise(paused); });
}

void Engine::Quit() {
    Log::Guard("Quit", [&] { QuitEvent.Raise(); });
}

}  // namespace pelrook
