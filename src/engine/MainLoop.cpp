/*
 * Runs the engine against a real window until it is asked to quit. Each turn either steps and
 * draws a frame or, while the window is hidden or unfocused, naps and redraws only a stale
 * picture. Both kinds of turn take the window's events, which set the flags that choose the next
 * one, so a paused loop can wake. Signals only raise an atomic flag that the loop tests between
 * turns.
 */
#include "engine/MainLoop.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Http.h"
#include "engine/platform/WindowInput.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"

namespace pelrook {
namespace {

using RealSpan = std::chrono::duration<double>;

constexpr std::chrono::milliseconds PausedNap(50);

std::atomic<bool> isSignalled;

// Notes the signals that ask a process to end, for as long as it exists.
class SignalCatcher {
public:
    SignalCatcher() {
        // Clears a signal left from an earlier run, which would end this one at once.
        isSignalled = false;
        struct sigaction action {};
        action.sa_handler = [](int) { isSignalled = true; };
        // System calls that a signal interrupts are resumed where the system allows it, instead of
        // failing with EINTR.
        action.sa_flags = SA_RESTART;
        for (auto& [number, previous] : _signals) sigaction(number, &action, &previous);
    }
    ~SignalCatcher() {
        // Puts back the handlers saved by the constructor, so later signals act as they did before
        // the loop.
        for (const auto& [number, previous] : _signals) sigaction(number, &previous, nullptr);
    }

private:
    std::pair<int, struct sigaction> _signals[3] = {{SIGINT, {}}, {SIGTERM, {}}, {SIGHUP, {}}};
};

class MainLoop {
public:
    MainLoop(Engine& engine, Window& window) : _engine(engine), _window(window) {}

    void Run() {
        while (!_engine.IsQuitRequested() && !isSignalled) _engine.IsPaused() ? Nap() : RunFrame();
        _engine.Quit();
    }

private:
    void RunFrame() {
        const RealSpan now = std::chrono::steady_clock::now().time_since_epoch();
        const FramePacer::Frame frame = _pacer.Next(now.count(), Clock::TargetFrameRate());
        // The wait comes before the events are taken, so the step works with the newest input.
        std::this_thread::sleep_for(RealSpan(frame.WaitSeconds));
        TakeEvents();
        Log::Guard("Frame", [&] { _engine.Step(frame.Seconds); });
        if (!_isHidden) Draw();
    }

    void Nap() {
        std::this_thread::sleep_for(PausedNap);
        // A request left alone would time out.
        Http::Poll(0);
        TakeEvents();
        // An exposed or resized window needs its picture again, though no frame is stepped.
        if (_isPictureStale && !_isHidden) Draw();
        // Every nap restarts the pacing, so frames begin afresh when the player returns.
        _pacer.Restart();
    }

    void Draw() {
        _renderer.Render();
        _window.Present();
        _isPictureStale = false;
    }

    void TakeEvents() {
        SDL_PumpEvents();
        Screen::SetWindowSize(_window.PixelSize());
        for (SDL_Event event; SDL_PollEvent(&event);) {
            // While away, pointer moves and the wheel are dropped, but clicks and keys still go
            // through.
            const bool isHover = event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEWHEEL;
            if (event.type == SDL_QUIT) _engine.RequestQuit();
            if (event.type == SDL_WINDOWEVENT) OnWindowEvent(event.window);
            if (IsFullScreenSwitch(event)) {
                _window.SwitchFullScreen();
            } else if (!isHover || !IsAway()) {
                QueueInput(event, _window);
            }
        }
        // Decided once the queue is empty: focus lost and regained within one batch causes no
        // pause.
        _engine.SetPaused(IsAway());
    }

    void OnWindowEvent(const SDL_WindowEvent& event) {
        switch (event.event) {
            case SDL_WINDOWEVENT_HIDDEN:
            case SDL_WINDOWEVENT_MINIMIZED: _isHidden = true; break;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED: _isHidden = false; break;
            case SDL_WINDOWEVENT_FOCUS_LOST: _hasFocus = false; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: _hasFocus = true; break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED: _isPictureStale = true; break;
            case SDL_WINDOWEVENT_DISPLAY_CHANGED: _window.MatchDisplay(); break;
        }
    }

    bool IsAway() const { return _isHidden || !_hasFocus; }

    Engine& _engine;
    Window& _window;
    SignalCatcher _signalCatcher;
    Renderer _renderer;
    FramePacer _pacer;
    bool _isHidden = false;
    bool _isPictureStale = false;

    // Without a window manager, focus is never given, and never taken away either.
    bool _hasFocus = true;
};

}  // namespace

void RunMainLoop(Engine& engine, Window& window) {
    // The engine starts before the window opens, and may have had something to say.
    for (const std::string& message : Device::Requests().Messages) window.ShowMessage(message);
    MainLoop(engine, window).Run();
}

void RunMainLoop(std::unique_ptr<Engine> engine, std::unique_ptr<Window> window) {
    RunMainLoop(*engine, *window);
    // The window closes here, before the engine, which lives until the parameter is destroyed.
    window.reset();
}

void StartAndRun(EngineOptions engineOptions, WindowOptions windowOptions, std::function<void()> start,
                 std::function<void(const std::exception&)> /*failed*/) {
    Resources::ReadIndexAhead();
    // Declared before the window, so if start throws, the window goes first and the engine after
    // it.
    auto engine = std::make_unique<Engine>(std::move(engineOptions));
    auto window = std::make_unique<Window>(windowOptions);
    start();
    RunMainLoop(std::move(engine), std::move(window));
}

}  // namespace pelrook
