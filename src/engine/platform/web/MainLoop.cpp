// The main loop in a browser, which calls each frame itself: the page's animation frames run the engine, and the
// page's visibility is the application's pause.
#include "engine/MainLoop.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <chrono>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/WindowInput.h"
#include "engine/platform/web/Page.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputRouter.h"

namespace pelrook {
namespace {

// An animation frame this much before the next frame is due is let go by, as on a display faster than the game.
constexpr double EarlyAllowed = 0.002;

// The stages of a game's frame that a page's frame goes on with after this long are left to the next.
constexpr double StagesInAFrame = 0.008;

// The field of the game that has the keys, while it can take them.
Ref<InputField> TypingField() {
    const Ref<InputField> field = InputRouter::Get().Focused().As<InputField>();
    return field && field->IsLive() && field->IsInteractable() ? field : nullptr;
}

// What was typed on the phone's keyboard, as the keys and text of a desktop's.
void QueueTyped(const std::string& typed) {
    std::string text;
    for (const char character : typed) {
        if (character != '\b' && character != '\n') {
            text += character;
            continue;
        }
        if (!text.empty()) Input::Queue(Input::TypedText{std::exchange(text, {})});
        Input::Queue(Input::KeyDown{character == '\b' ? Key::Backspace : Key::Enter});
    }
    if (!text.empty()) Input::Queue(Input::TypedText{std::move(text)});
}

class PageLoop {
public:
    PageLoop(std::unique_ptr<Engine> engine, std::unique_ptr<Window> window)
        : _engine(std::move(engine)), _window(std::move(window)) {
        // A hidden page is given no frames, so it is paused as soon as SDL hears of it, not in a frame.
        SDL_AddEventWatch(&PageLoop::Watch, this);
        // A save, and any other change to the data folder, is complete once the browser has stored it.
        Files::SetKeeper(&Page::Persist);
        _renderer.SetReadingAhead(true);
    }

    void RunFrame() {
        const double now = emscripten_get_now() / 1000;
        if (_isInStep) return GoOnWithStep(now);
        if (_engine->IsQuitRequested()) return End();
        if (_nextStart && now < *_nextStart - EarlyAllowed) return;
        const FramePacer::Frame frame = _pacer.Next(now, Clock::TargetFrameRate());
        _nextStart = now + frame.WaitSeconds + 1.0 / Clock::TargetFrameRate();
        TakeEvents();
        if (_engine->IsPaused()) return;
        if (!IsStandingStill()) {
            Log::Guard("Frame", [&] { _engine->BeginStep(frame.Seconds); });
            _isInStep = true;
            return GoOnWithStep(now);
        }
        Show();
    }

    // The application is paused while the page is hidden, or gone; the pause saves.
    void SetAway(bool isAway) {
        if (_engine->IsPaused() == isAway) return;
        // The game's frame is ended first, as the pause runs the game's own code.
        while (_isInStep) GoOn();
        _engine->SetPaused(isAway);
        if (isAway) {
            Preferences::Flush();
            Page::Persist();
        } else {
            _pacer.Restart();
            _nextStart.reset();
        }
    }

private:
    // The game's frame is carried out in stages while the page's frame has time for them, and goes on in the next
    // page's frame when it has not: a scene change leaves the old scene, makes the new one and starts it, each a long
    // call, with nothing drawn until it is done. The game's next frame then starts afresh, as after a pause.
    void GoOnWithStep(double start) {
        for (GoOn(); _isInStep && emscripten_get_now() / 1000 - start < StagesInAFrame;) GoOn();
        if (_isInStep) {
            _hasStepWaited = true;
            return;
        }
        if (std::exchange(_hasStepWaited, false)) _pacer.Restart();
        Show();
    }

    void GoOn() {
        _isInStep = false;
        Log::Guard("Frame", [&] { _isInStep = _engine->ContinueStep(); });
    }

    void Show() {
        // The speakers tell the game nothing, so while it stands still they go on decoding, and the voices on playing.
        if (IsStandingStill()) Audio::UpdateSpeakers();
        _renderer.Render();
        SetWaiting(_renderer.IsWaiting());
        SetReading(_renderer.IsReading());
        if (!IsStandingStill()) {
            _window->Present();
            Page::CountShownFrame();
        }
        Page::KeepKeyboard(TypingField());
        if (!IsStandingStill() && !std::exchange(_hasDrawn, true)) Page::MarkFirstFrame();
    }

    static int Watch(void* loop, SDL_Event* event) {
        if (event->type == SDL_WINDOWEVENT) static_cast<PageLoop*>(loop)->OnWindowEvent(event->window);
        return 0;
    }

    void OnWindowEvent(const SDL_WindowEvent& event) {
        if (event.event == SDL_WINDOWEVENT_HIDDEN) SetAway(true);
        if (event.event == SDL_WINDOWEVENT_SHOWN) SetAway(false);
    }

    // A frame that would miss a picture of the assets that are still coming is not shown: the game stands still on
    // the last one, under the page's word that it is waiting, until they have come.
    void SetWaiting(bool isWaiting) {
        if (_isWaiting == isWaiting) return;
        _isWaiting = isWaiting;
        Page::ShowWaitingForAssets(isWaiting);
        if (!isWaiting) _pacer.Restart();
    }

    // The pictures that a frame shows for the first time are read over the frames after it, as the browser's one
    // thread cannot read them within one frame; the last frame stays up meanwhile, and the game waits for them, so
    // that what the player sees is what the game plays. A new scene shows so, once its pictures are in.
    // Between those frames the reading goes on in short tasks of its own, so that the browser has its thread back
    // often and the pictures are in as soon as when each held frame read for longer.
    void SetReading(bool isReading) {
        if (std::exchange(_isReading, isReading) && !isReading) _pacer.Restart();
        if (isReading && !std::exchange(_isReadingBetween, true)) {
            emscripten_set_immediate_loop([](void* loop) { return static_cast<PageLoop*>(loop)->ReadBetween(); }, this);
        }
    }

    bool ReadBetween() {
        _isReadingBetween = false;
        Log::Guard("Frame", [&] { _isReadingBetween = _renderer.ReadMore(); });
        return _isReadingBetween;
    }

    bool IsStandingStill() const { return _isWaiting || _isReading; }

    // While the game waits for files, under the page's word, a finger lifted still reaches it, and nothing else.
    // While it reads the pictures of its next frame, of which the page says nothing, what the player does waits in
    // the queue and reaches the game in order once it goes on, as a tap on the desktop waits out a long frame: a tap
    // on a screen that looks ready is never lost.
    void TakeEvents() {
        SDL_PumpEvents();
        Screen::SetWindowSize(_window->PixelSize());
        if (_isReading && !_isWaiting) return;
        for (SDL_Event event; SDL_PollEvent(&event);) {
            const bool isTaken = !_isWaiting || event.type == SDL_MOUSEBUTTONUP;
            if (!_engine->IsPaused() && isTaken) QueueInput(event, *_window);
        }
        const std::string typed = Page::TakeTyped();
        if (!_engine->IsPaused()) QueueTyped(typed);
    }

    // A page has no quit of its own: the game's ends the frames, and the page says so.
    void End() {
        _engine->Quit();
        Page::Persist();
        emscripten_cancel_main_loop();
        Page::ShowEnd();
    }

    std::unique_ptr<Engine> _engine;
    std::unique_ptr<Window> _window;
    Renderer _renderer;
    FramePacer _pacer;
    std::optional<double> _nextStart;
    bool _isWaiting = false;
    bool _isReading = false;
    bool _isReadingBetween = false;
    bool _isInStep = false;
    bool _hasStepWaited = false;
    bool _hasDrawn = false;
};

// The loop, which outlives the call that starts it, as the page's frames run it.
PageLoop* page = nullptr;

// How long a step of the start may go on before the browser has its thread back. Four times as long on a slow
// phone, it is still short of the 50 ms at which the browser counts a task as long.
constexpr std::chrono::milliseconds StepLength(4);

// The start, one step a task: each step runs in a task of the browser's, with the browser's own work, its drawing of
// the page's loading line among it, between them. A step that says it is not done yet is taken again in the next task.
class SteppedStart {
public:
    SteppedStart(EngineOptions engineOptions, WindowOptions windowOptions, std::function<void()> start,
                 std::function<void(const std::exception&)> failed)
        : _isAudible(std::exchange(engineOptions.IsAudible, false)),
          _failed(std::move(failed)),
          _steps{
              [this, options = std::move(engineOptions)] {
                  Resources::ReadIndexAhead();
                  _engine = std::make_unique<Engine>(options);
                  return true;
              },
              // Before the window, which loads its icon.
              [] { return Resources::ReadIndexAheadUntil(std::chrono::steady_clock::now() + StepLength); },
              [this] {
                  if (_isAudible) Audio::OpenSpeakers();
                  return true;
              },
              // SDL's video, which the window then finds started, apart from the window's own making, whose WebGL
              // context alone takes the browser a good part of a task's length. Should it fail, the window tries
              // again and says why.
              [] {
                  SDL_InitSubSystem(SDL_INIT_VIDEO);
                  return true;
              },
              [this, windowOptions] {
                  _window = std::make_unique<Window>(windowOptions);
                  return true;
              },
              [start = std::move(start)] {
                  start();
                  return true;
              },
              [this] {
                  RunMainLoop(std::move(_engine), std::move(_window));
                  return true;
              },
          } {}

    // Takes the next step in a task of its own. The start deletes itself once the game runs, or cannot.
    void Go() {
        emscripten_async_call([](void* start) { static_cast<SteppedStart*>(start)->TakeStep(); }, this, 0);
    }

private:
    void TakeStep() {
        try {
            if (_steps[_next]()) ++_next;
            if (_next < _steps.size()) return Go();
        } catch (const std::exception& error) {
            _failed(error);
        }
        delete this;
    }

    bool _isAudible;
    std::function<void(const std::exception&)> _failed;
    std::vector<std::function<bool()>> _steps;
    size_t _next = 0;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<Window> _window;
};

}  // namespace

void RunMainLoop(std::unique_ptr<Engine> engine, std::unique_ptr<Window> window) {
    for (const std::string& message : Device::Requests().Messages) window->ShowMessage(message);
    page = new PageLoop(std::move(engine), std::move(window));
    emscripten_set_main_loop_arg([](void* loop) { static_cast<PageLoop*>(loop)->RunFrame(); }, page, 0, false);
}

void StartAndRun(EngineOptions engineOptions, WindowOptions windowOptions, std::function<void()> start,
                 std::function<void(const std::exception&)> failed) {
    (new SteppedStart(std::move(engineOptions), windowOptions, std::move(start), std::move(failed)))->Go();
}

}  // namespace pelrook

// The page is going, for a reload or a closed tab, with no frame to come: it is the application's pause, which saves,
// and the page stores the save before it goes. A page that the browser keeps comes back, and plays on.
extern "C" EMSCRIPTEN_KEEPALIVE void pelrook_leaving() {
    if (pelrook::page) pelrook::page->SetAway(true);
}

extern "C" EMSCRIPTEN_KEEPALIVE void pelrook_back() {
    if (pelrook::page) pelrook::page->SetAway(false);
}
