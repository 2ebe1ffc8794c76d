/*
 * Runs the engine in fixed steps of 1/60 second, feeds it queued input and turns errors in its log
 * into exceptions. Frames pass through StepEngine, which steps the engine, checks the log and
 * carries out a quit that the game asked for. Input is queued first and takes effect in the step
 * that follows. The resumable pieces build on StepCR, and the plain forms run them to the end.
 * Stop and StartEngine replace only the engine: the options, data folder, log capture and renderer
 * stay, so a game started again finds the data of the one before.
 */
#include "drive/Driver.h"

#include "drive/RuleNotes.h"
#include "drive/SheetServer.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "app/App.h"
#include "common/config/ConfigsManager.h"
#include "engine/core/Clock.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/render/textures/CutsAhead.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Control.h"

namespace pelrook {
namespace {

constexpr Vec2 PictureSize{1080, 1920};

bool IsUncovered(const Sighting& sighting) {
    return !sighting.Cover;
}

// Screen positions have y up, so the point is scaled to the picture and flipped, ready to be given
// to TapAt: on a screen of 540 x 960, (270, 720) is printed as 540 480.
std::string Describe(const Sighting& sighting) {
    const Vec2 point = sighting.Position / Screen::Size() * PictureSize;
    const Ref<Control> control = InputHandler::Above(*sighting.Subject).As<Control>();
    const std::string what = sighting.Text.empty() ? sighting.Subject->Name : '"' + sighting.Text + '"';
    return fmt::format("{:4} {:4}  {}{}{}\n", RoundToInt(point.x), RoundToInt(PictureSize.y - point.y), what,
                       control && !control->IsInteractable() ? "  (disabled)" : "",
                       sighting.Cover ? "  (covered)" : "");
}

}  // namespace

// A browser's page keeps no processor time for its one thread, which the game has to itself while a frame runs.
double ThreadProcessorSeconds() {
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::filesystem::path TemporaryFolder(std::string_view purpose) {
    std::string path = std::filesystem::temp_directory_path() / fmt::format("pelrook-{}-XXXXXX", purpose);
    // mkdtemp writes the random characters over the X's in place, so the string holds the real
    // name afterwards.
    if (!mkdtemp(path.data())) throw DriveError("Cannot create " + path);
    return path;
}

std::filesystem::path GivenOrTemporaryFolder(const std::filesystem::path& given, std::string_view purpose) {
    if (given.empty()) return TemporaryFolder(purpose);
    std::filesystem::create_directories(given);
    return given;
}

// IsTemporary is worked out from Path, which must stay declared before it. Only a folder made here
// is deleted in the end; a given one is left as it is.
Driver::Folder::Folder(std::filesystem::path given) : Path(std::move(given)), IsTemporary(Path.empty()) {
    if (IsTemporary) Path = TemporaryFolder("drive");
}

Driver::Folder::~Folder() {
    // The overload with an error code keeps a failed removal from throwing out of a destructor.
    std::error_code ignored;
    if (IsTemporary) std::filesystem::remove_all(Path, ignored);
}

Driver::Driver(DriverOptions options) : _options(std::move(options)), _folder(_options.DataFolder) {
    if (!_options.PromoCodes.empty()) _promoCodes = std::make_unique<SheetServer>(_options.PromoCodes);
    Screen::SetWindowSize(_options.Size);
    Resources::ReadIndexAhead();
    if (_options.OpensWindowFirst) {
        CutsAhead::BeginScene(_options.Scene);
        GetRenderer();
    }
    StartEngine(_options.Now);
    StepEngine();
}

// Defined here because the header only declares the types behind the unique pointers. Members go
// in reverse order of declaration: the engine before the renderer, the renderer before its
// context, and the data folder after all of them.
Driver::~Driver() = default;

Driver::CuttingAhead::~CuttingAhead() {
    CutsAhead::Forget();
}

void Driver::Step(int frames) {
    StepCR(frames).Finish();
}

Piece Driver::StepCR(int frames) {
    for (int i = 0; i < frames; ++i) {
        const StepTime took = StepEngine();
        // The step may have ended the game, and then there is no frame to watch. Any frame still
        // to come throws from RunningEngine: if the game quits in the third of five, the fourth
        // throws.
        if (_frameWatch && IsRunning()) co_await _frameWatch(took);
        co_await FrameEnd();
    }
}

void Driver::Wait(float seconds) {
    WaitCR(seconds).Finish();
}

Piece Driver::WaitCR(float seconds) {
    // Time is rounded to whole frames: 0.25 s is 15 frames, and 0.005 s is none.
    return StepCR(RoundToInt(seconds / FrameSeconds));
}

bool Driver::WaitUntil(const std::function<bool()>& condition, float maxSeconds) {
    bool isMet = false;
    WaitUntilCR(condition, maxSeconds, isMet).Finish();
    return isMet;
}

Piece Driver::WaitUntilCR(std::function<bool()> condition, float maxSeconds, bool& isMet) {
    // The condition is tested before the first frame and again after the last, so one that already
    // holds costs no time. The result goes to the caller's variable, which must outlive the piece.
    for (int frames = RoundToInt(maxSeconds / FrameSeconds); !(isMet = condition()); --frames) {
        if (frames <= 0) co_return;
        co_await StepCR();
    }
}

bool Driver::CanTap(const Target& target) const {
    return std::ranges::any_of(Sight::FindTappable(target), IsUncovered);
}

void Driver::Until(const Target& target, float maxSeconds) {
    UntilCR(target, maxSeconds).Finish();
}

// The target is taken by value because the piece may go on after the caller's argument is gone.
// The lambda refers to the piece's own copy, which lives until the wait is over.
Piece Driver::UntilCR(Target target, float maxSeconds) {
    bool isVisible = false;
    std::function<bool()> isInSight = [&] { return IsVisible(target); };
    co_await WaitUntilCR(std::move(isInSight), maxSeconds, isVisible);
    if (!isVisible) throw DriveError(fmt::format("{} did not appear within {} s", target.Written(), maxSeconds));
}

void Driver::ExpectAbsent(const Target& target) const {
    const std::vector<Sighting> found = Sight::Find(target);
    if (!found.empty()) throw DriveError(target.Written() + " is visible, as " + found.front().Subject->Path());
}

void Driver::Tap(const Target& target) {
    TapCR(target).Finish();
}

Piece Driver::TapCR(Target target) {
    const std::vector<Sighting> found = Sight::FindTappable(target);
    if (found.empty()) throw DriveError(target.Written() + " is not visible");
    const auto free = std::ranges::find_if(found, IsUncovered);
    // No match is free at this point, so the first one is sure to have a cover to name.
    if (free == found.end()) throw DriveError(target.Written() + " is covered by " + found.front().Cover->Path());
    co_await TapScreen(free->Position);
}

void Driver::Drag(Vec2 from, Vec2 to, float seconds) {
    DragCR(from, to, seconds).Finish();
}

Piece Driver::DragCR(Vec2 from, Vec2 to, float seconds) {
    Input::Queue(Input::PointerDown{ToScreen(from)});
    co_await StepCR();
    // At least one move is made, so that a drag of 0 seconds still reaches its end. At 0.25 s
    // there are 15 moves, the first a fifteenth of the way along.
    const int frames = std::max(RoundToInt(seconds / FrameSeconds), 1);
    for (int frame = 1; frame <= frames; ++frame) {
        Input::Queue(
            Input::PointerMove{ToScreen(Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames)))});
        co_await StepCR();
    }
    co_await LiftFinger(ToScreen(to));
}

void Driver::PressKey(Key key) {
    PressKeyCR(key).Finish();
}

Piece Driver::PressKeyCR(Key key) {
    Input::Queue(Input::KeyDown{key});
    co_await StepCR();
}

void Driver::Type(std::string text) {
    TypeCR(std::move(text)).Finish();
}

Piece Driver::TypeCR(std::string text) {
    Input::Queue(Input::TypedText{std::move(text)});
    co_await StepCR();
}

void Driver::SkipTime(TimeSpan span) {
    Clock::SkipVirtualTime(span);
}

void Driver::Pause() {
    RunningEngine().SetPaused(true);
    // No frame passes here, so errors logged while pausing would otherwise show up only at some
    // later step.
    CheckLog();
}

void Driver::Resume() {
    ResumeCR().Finish();
}

Piece Driver::ResumeCR() {
    RunningEngine().SetPaused(false);
    co_await StepCR();
}

// Also works when the game has already quit: then there is no engine to save, and only the log is
// checked.
void Driver::Quit() {
    if (_engine) _engine->Quit();
    Stop();
}

void Driver::Restart(const std::function<void()>& whileStopped) {
    RestartCR(whileStopped).Finish();
}

Piece Driver::RestartCR(std::function<void()> whileStopped) {
    Quit();
    if (whileStopped) whileStopped();
    // The new engine goes on from the current virtual time, not from the time in the options, so
    // skipped time stays skipped.
    StartEngine(Clock::Now());
    co_await StepCR();
}

void Driver::Kill() {
    KillCR().Finish();
}

Piece Driver::KillCR() {
    // Stop without Quit is what makes this a kill: the engine is destroyed without being told to
    // quit.
    Stop();
    StartEngine(Clock::Now());
    co_await StepCR();
}

std::string Driver::DescribeScreen() const {
    std::vector<Sighting> all = Sight::Controls();
    std::ranges::move(Sight::Texts(), std::back_inserter(all));
    // Negated heights put the top of the screen first. Rounding them keeps a line together:
    // heights of 700.2 and 699.8 count as equal, and x decides their order.
    std::ranges::stable_sort(
        all, {}, [](const Sighting& each) { return std::pair(-RoundToInt(each.Position.y), each.Position.x); });
    std::string lines;
    for (const Sighting& sighting : all) lines += Describe(sighting);
    return lines;
}

void Driver::Shot(const std::filesystem::path& file) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    GetRenderer().SaveScreenshot(file);
    CheckLog();
}

Renderer& Driver::GetRenderer() {
    // The renderer needs a graphics context, so the context is made first.
    if (!_context) _context = std::make_unique<OffscreenContext>();
    if (!_renderer) _renderer = std::make_unique<Renderer>();
    return *_renderer;
}

Driver::StepTime Driver::StepEngine() {
    Engine& engine = RunningEngine();
    const auto began = std::chrono::steady_clock::now();
    const double processorBegan = ThreadProcessorSeconds();
    engine.Step(FrameSeconds);
    // The times are taken before the log check and a possible quit, so that neither counts towards
    // the frame.
    const StepTime took{std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(),
                        ThreadProcessorSeconds() - processorBegan};
    CheckLog();
    // This comes after the log check, so an error in the game's last frame is thrown before the
    // quit is carried out.
    if (_engine->IsQuitRequested()) Quit();
    return took;
}

// The reverse of what Describe does: on a screen of 540 x 960, (540, 480) becomes (270, 720).
Vec2 Driver::ToScreen(Vec2 point) {
    return Vec2(point.x, PictureSize.y - point.y) / PictureSize * Screen::Size();
}

Engine& Driver::RunningEngine() {
    if (!_engine) throw DriveError("The game has quit");
    return *_engine;
}

// Each start has a seed of its own, or every run of the game would roll the same dice again. The scene is loaded, and
// the first frame that plays it is the caller's.
void Driver::StartEngine(DateTime now) {
    // With the seed 1, the first start gets 1 and the next one 2, so a whole run can be repeated
    // from one seed. The count has gone up by the time it is compared with 1 below.
    _engine.emplace(
        EngineOptions{.DataFolder = DataFolder(), .Seed = _options.Seed + _startCount++, .VirtualTime = now});
    if (!_options.Tables.empty()) Settings::Set(ConfigsManager::FolderSetting, _options.Tables);
    if (_promoCodes) {
        Settings::Set("PromoCodes.Endpoint", _promoCodes->Address());
        Settings::Set("PromoCodes.DocumentId", "local");
    }
    // Stored as the game stores it, so that a kill before the game's first save does not lose it.
    if (_startCount == 1 && !_options.Profile.empty()) {
        // Only the first start gets the given profile; later ones must find what the game itself
        // saved.
        Preferences::SetString(App::ProfileVersion, _options.Profile);
        if (_options.StoresProfileFirst && !Preferences::Flush()) throw DriveError("The profile could not be stored");
    }
    // Runs after the settings and the profile are in place, so it can still change them before the
    // scene loads.
    if (_options.Prepare) _options.Prepare();
    Scenes::Load(_options.Scene);
}

void Driver::Stop() {
    // The engine goes first, so that errors it logs while closing are caught by the check.
    _engine.reset();
    CheckLog();
}

Piece Driver::TapScreen(Vec2 position) {
    Input::Queue(Input::PointerDown{position});
    co_await LiftFinger(position);
}

// A finger does not hover, so the pointer leaves the screen in the next frame.
Piece Driver::LiftFinger(Vec2 position) {
    Input::Queue(Input::PointerUp{position});
    co_await StepCR();
    // The release may have pressed something that quits the game, and another step would then
    // throw.
    if (!IsRunning()) co_return;
    Input::Queue(Input::PointerMove{Vec2(-1)});
    co_await StepCR();
}

void Driver::CheckLog() {
    // Notes at the info level are taken out and dropped.
    _log.Take(Log::Level::Info);
    // Warnings are printed before errors are looked at, so they are seen even when this throws.
    // All of them are counted, but notes of the rules stay out of the content warnings.
    for (const std::string& warning : _log.Take(Log::Level::Warning)) {
        fmt::print(stderr, "warning: {}\n", warning);
        ++_warningCount;
        if (!IsRuleNote(warning)) _contentWarnings.push_back(warning);
    }
    const std::vector<std::string> errors = _log.Take(Log::Level::Error);
    // Everything logged as an error since the last check goes into one exception, a line for each.
    if (!errors.empty()) throw DriveError(fmt::format("The game logged an error: {}", fmt::join(errors, "\n")));
}

}  // namespace pelrook
