// One run of the engine: while an Engine exists the scene tree, the clock and the platform's services work. Only one
// exists at a time, and the next one starts from nothing, as a new process would.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"

namespace pelrook {

struct EngineOptions {
    std::filesystem::path DataFolder;
    uint64_t Seed = 0;

    // The local time at which a virtual wall clock starts; unset for the system's clock.
    std::optional<DateTime> VirtualTime;

    // Whether to open the audio device. Sounds play their course either way.
    bool IsAudible = false;
};

class Engine {
public:
    // Throws, with a message for the player, when the data folder is unusable or in use, or its settings are broken.
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();

    // The player left (true) or came back (false).
    Event<bool> PauseEvent;

    // Raised before anything is destroyed.
    Event<> QuitEvent;

    // Runs one frame of this length, without drawing it.
    void Step(float seconds);

    // The same frame in stages, for a page, whose calls must each be short: BeginStep runs it up to its scene change,
    // and each ContinueStep one stage more (leaving the old scene, entering the new one, starting it, the frame's
    // end), saying whether one is left. Nothing else may run between them, so the game plays as with Step. A stage
    // that throws ends the frame, as it ends Step.
    void BeginStep(float seconds);
    bool ContinueStep();

    bool IsPaused() const { return _isPaused; }
    void SetPaused(bool paused);

    // The main loop ends after this frame.
    void RequestQuit() { _isQuitRequested = true; }
    bool IsQuitRequested() const { return _isQuitRequested; }

    // The orderly end: raises QuitEvent and flushes the preferences. An Engine destroyed without it has been killed.
    void Quit();

private:
    std::deque<std::function<void()>> _stages;
    bool _hasVirtualTime;
    bool _isPaused = false;
    bool _isQuitRequested = false;
};

}  // namespace pelrook
