// Plays the real game without a window, on a virtual clock and through the real input path. Scripts, the verbs of
// pelrook-drive and tests all use it. It owns the engine, so only one exists at a time.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "drive/Piece.h"
#include "drive/Sight.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace pelrook {

class OffscreenContext;
class Renderer;
class SheetServer;

// The game logged an error, or did not do what was asked.
class DriveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The processor time that this thread has taken, or the clock's time where the system does not keep it.
double ThreadProcessorSeconds();

// A new folder of its own under the system's temporary folder, named pelrook-PURPOSE- and a few random characters.
// The caller removes it.
std::filesystem::path TemporaryFolder(std::string_view purpose);

// The folder given, made if need be, or a new temporary folder when none is given.
std::filesystem::path GivenOrTemporaryFolder(const std::filesystem::path& given, std::string_view purpose);

struct DriverOptions {
    // Empty for a temporary folder that goes with the driver.
    std::filesystem::path DataFolder;
    uint64_t Seed = 1;
    DateTime Now = DateTime::From(2026, 1, 5, 14);
    Vec2 Size{1080, 1920};
    std::string Scene = "Boot";

    // A folder of sheets that replace the built-in ones; empty for none.
    std::string Tables;

    // The JSON of a player's profile that the first start finds saved; empty for none.
    std::string Profile;

    // Whether that profile is on the disk before the game starts, so that a kill before the game's first save does not
    // lose it. Otherwise the game's first save writes it.
    bool StoresProfileFirst = true;

    // A sheet of promo codes that a server on this machine gives in place of the operators' one; empty for none.
    std::string PromoCodes;

    // Runs in each new engine, before the scene is loaded.
    std::function<void()> Prepare;

    // Opens the window before the first scene is loaded, as the game does, rather than at the first picture.
    bool OpensWindowFirst = false;
};

// Whatever lets time pass throws DriveError as soon as an error is logged. Points are pixels of a 1080 x 1920 picture
// from its top left corner, whatever the screen's size.
class Driver {
public:
    static constexpr float FrameSeconds = 1.0f / 60;
    static constexpr float DefaultPatience = 30;

    // The scene has been loaded, and played for a frame, by the time this returns.
    explicit Driver(DriverOptions options = {});

    // Ends the game as a kill does; call Quit first to have it save.
    ~Driver();

    const std::filesystem::path& DataFolder() const { return _folder.Path; }
    uint64_t Seed() const { return _options.Seed; }
    int WarningCount() const { return _warningCount; }

    // The warnings that are not notes of the rules (see RuleNotes.h).
    const std::vector<std::string>& ContentWarnings() const { return _contentWarnings; }

    // What lets frames pass has a resumable form, named with CR, which a piece of play awaits; the plain form plays
    // that to its end on the spot.
    void Step(int frames = 1);
    Piece StepCR(int frames = 1);
    void Wait(float seconds);
    Piece WaitCR(float seconds);

    // False when the time runs out first.
    [[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, float maxSeconds = DefaultPatience);
    Piece WaitUntilCR(std::function<bool()> condition, float maxSeconds, bool& isMet);

    bool IsVisible(const Target& target) const { return !Sight::Find(target).empty(); }
    bool CanTap(const Target& target) const;
    void Until(const Target& target, float maxSeconds = DefaultPatience);
    Piece UntilCR(Target target, float maxSeconds = DefaultPatience);
    void ExpectAbsent(const Target& target) const;

    // Takes the frontmost match that nothing covers. The press and the release fall into one frame, so a moving target
    // cannot slip away between them.
    void Tap(const Target& target);
    Piece TapCR(Target target);
    void Tap(const Sighting& sighting) { TapScreen(sighting.Position).Finish(); }
    Piece TapCR(const Sighting& sighting) { return TapScreen(sighting.Position); }
    void TapAt(Vec2 point) { TapScreen(ToScreen(point)).Finish(); }
    Piece TapAtCR(Vec2 point) { return TapScreen(ToScreen(point)); }

    // The finger lifts while it is still moving.
    void Drag(Vec2 from, Vec2 to, float seconds = 0.25f);
    Piece DragCR(Vec2 from, Vec2 to, float seconds = 0.25f);
    void PressKey(Key key);
    Piece PressKeyCR(Key key);
    void Type(std::string text);
    Piece TypeCR(std::string text);

    void SkipTime(TimeSpan span);
    void Pause();
    void Resume();
    Piece ResumeCR();

    // False once the game has quit, until it is started again.
    bool IsRunning() const { return _engine.has_value(); }
    void Quit();

    // What is given runs while the game is stopped, with its data saved and closed.
    void Restart(const std::function<void()>& whileStopped = {});
    Piece RestartCR(std::function<void()> whileStopped = {});

    // Starts again with no save and no flush.
    void Kill();
    Piece KillCR();

    // A line for each text and each control on the screen, from the top down.
    std::string DescribeScreen() const;
    void Shot(const std::filesystem::path& file);

    // Made at its first use, so a run that never draws needs no graphics.
    Renderer& GetRenderer();

    // The time that the engine's step took, on the clock and on this thread's processor; the second leaves out the
    // time that other processes took the processor away.
    struct StepTime {
        double Seconds = 0;
        double ProcessorSeconds = 0;
    };

    // Called after each frame that the game goes on from; none for none. It may draw and await FrameShown, and lets
    // no frame pass itself.
    using FrameWatch = std::function<Piece(const StepTime& step)>;
    void WatchFrames(FrameWatch watch) { _frameWatch = std::move(watch); }

private:
    struct Folder {
        explicit Folder(std::filesystem::path given);
        ~Folder();

        std::filesystem::path Path;
        bool IsTemporary;
    };

    static Vec2 ToScreen(Vec2 point);
    Engine& RunningEngine();
    void StartEngine(DateTime now);
    StepTime StepEngine();
    void Stop();
    Piece TapScreen(Vec2 position);
    Piece LiftFinger(Vec2 position);
    void CheckLog();

    // Pictures cut ahead of the first frame are let go with the driver, or as its start fails: they are read from an
    // index that may be gone before the cutters are.
    struct CuttingAhead {
        ~CuttingAhead();
    };

    CuttingAhead _cuttingAhead;
    DriverOptions _options;
    Folder _folder;
    Log::Capture _log;
    std::unique_ptr<OffscreenContext> _context;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<SheetServer> _promoCodes;
    std::optional<Engine> _engine;
    int _warningCount = 0;
    std::vector<std::string> _contentWarnings;
    int _startCount = 0;
    FrameWatch _frameWatch;
};

}  // namespace pelrook
