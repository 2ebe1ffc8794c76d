/*
 * Runs the real main loop on an offscreen window and drives it from inside. A test hands a routine
 * to Play, which starts it and then stays in RunMainLoop until something asks to quit, so a script
 * that never does so would hang the test. The scripts push SDL events into the queue, wait for the
 * next frame and look at what the engine made of them.
 */
#include "engine/MainLoop.h"

#include <SDL.h>

#include <csignal>

#include "engine/core/Routine.h"
#include "engine/input/Input.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Screen.h"
#include "support/EngineTest.h"

namespace pelrook {
namespace {

// SDL copies the event into its queue, so the address of a parameter is enough.
void Push(SDL_Event event) {
    SDL_PushEvent(&event);
}

void PushWindowEvent(SDL_WindowEventID id) {
    Push({.window = {.type = SDL_WINDOWEVENT, .event = static_cast<Uint8>(id)}});
}

class MainLoop : public EngineTest {
protected:
    ~MainLoop() override { Screen::SetWindowSize(_screenSize); }

    void Play(Routine script) {
        // The routine is moved out of the lambda's reference, so this function may be called once,
        // as the other overload does.
        Play([&](const Window&) { return std::move(script); });
    }

    void Play(const std::function<Routine(const Window&)>& script) {
        // The hint has to be set before the window is created, and its override priority beats a
        // driver named in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        Window window({.Size = Vec2(290, 160)});
        Routines::Start(nullptr, script(window));
        RunMainLoop(Engine::Get(), window);
    }

private:
    Vec2 _screenSize = Screen::WindowSize();
};

Routine EndCR(int signal) {
    // Waiting a frame makes sure that the loop is running when the end comes. A signal raised
    // before the loop handles it could end the whole process.
    co_await NextFrame();
    Preferences::SetInt("signal", signal);
    if (signal) {
        std::raise(signal);
    } else {
        Push({.type = SDL_QUIT});
    }
}

TEST_F(MainLoop, ClosingTheWindowAndSignalsQuitInOrder) {
    for (const int signal : {0, SIGINT, SIGTERM, SIGHUP}) {
        Play(EndCR(signal));
        RestartEngine();
        // The value was set just before the end, so reading it after a restart shows that quitting
        // saved it. The default of -1 equals none of the signals, not even the 0 that stands for
        // closing the window.
        EXPECT_EQ(Preferences::GetInt("signal", -1), signal);
    }
}

Routine LeaveCR(std::vector<bool>& notices) {
    for (const SDL_WindowEventID leave : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
        notices.clear();
        PushWindowEvent(leave);
        for (int i = 0; i < 3; ++i) co_await NextFrame();
        // Exactly one pause and one return are expected, even though both a restore and a focus
        // event are sent for either way of leaving.
        EXPECT_THAT(notices, testing::ElementsAre(true, false));
    }
    Engine::Get().RequestQuit();
}

TEST_F(MainLoop, LeavingPausesUntilThePlayerIsBack) {
    std::vector<bool> notices;
    Engine::Get().PauseEvent.Subscribe(nullptr, [&](bool paused) {
        notices.push_back(paused);
        if (!paused) return;
        // The frame under way takes in no more events, so these are found by the paused loop.
        MainThread::Post({nullptr, [] { PushWindowEvent(SDL_WINDOWEVENT_RESTORED); }});
        MainThread::Post({nullptr, [] { PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); }});
    });
    Play(LeaveCR(notices));
}

Routine ClickCR() {
    Push({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .state = SDL_PRESSED, .x = 110, .y = 9}});
    Push({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_ESCAPE}}});
    co_await NextFrame();
    EXPECT_TRUE(Input::PointerWentDown());
    EXPECT_TRUE(Input::KeyWentDown(Key::Escape));
    // The window is 290 by 160 and the click is at (110, 9). Taking off 100 for the bar and adding
    // half a pixel gives x = 10.5. The y axis is turned upwards, so 160 - 9 - 0.5 gives 150.5.
    EXPECT_NEAR(Input::PointerPosition().x, 10.5f, 1e-3f);
    EXPECT_NEAR(Input::PointerPosition().y, 150.5f, 1e-3f);
    Engine::Get().RequestQuit();
}

TEST_F(MainLoop, AClickIsMeasuredFromTheCornerBesideTheBar) {
    Play(ClickCR());
}

Routine SwitchCR(const Window& window) {
    const auto press = [](SDL_Keycode code, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
        Push({.key = {.type = SDL_KEYDOWN, .repeat = repeat, .keysym = {.sym = code, .mod = mod}}});
    };
    // The rows build on each other, as each starts from the state the last one left. The second is
    // a held F11, which must not switch back, and the fourth is an Enter without Alt, which
    // changes nothing.
    const struct {
        SDL_Keycode Code;
        Uint16 Mod;
        Uint8 Repeat;
        bool IsFullScreen;
    } presses[] = {{SDLK_F11, KMOD_NONE, 0, true},      {SDLK_F11, KMOD_NONE, 1, true},
                   {SDLK_RETURN, KMOD_LALT, 0, false},  {SDLK_RETURN, KMOD_NONE, 0, false},
                   {SDLK_KP_ENTER, KMOD_RALT, 0, true}, {SDLK_F11, KMOD_NONE, 0, false}};
    for (const auto& each : presses) {
        press(each.Code, each.Mod, each.Repeat);
        co_await NextFrame();
        EXPECT_EQ(window.IsFullScreen(), each.IsFullScreen) << SDL_GetKeyName(each.Code) << " " << each.Mod;
        // The switch is not a key of the game's: only a plain Enter reaches it.
        EXPECT_EQ(Input::KeyWentDown(Key::Enter), each.Code == SDLK_RETURN && each.Mod == KMOD_NONE);
    }
    Engine::Get().RequestQuit();
}

TEST_F(MainLoop, F11AndAltEnterSwitchFullScreenAndTheGameSeesNeither) {
    // The routine keeps a reference to the window, which is a local of Play and lives until the
    // loop has returned.
    Play([](const Window& window) { return SwitchCR(window); });
}

}  // namespace
}  // namespace pelrook
