// pelrook-drive kills: the game plays in a child process, which is killed at random moments; each new start must find
// the last complete save, whole, and the map's replays must leave nothing of where play goes on unsaved (Kills.h).
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <chrono>
#include <csignal>
#include <cstring>
#include <random>
#include <sstream>
#include <thread>

#include "battle/MiniMapState.h"
#include "drive/Campaign.h"
#include "drive/Children.h"
#include "drive/Kills.h"
#include "drive/Script.h"
#include "drive/Verb.h"
#include "engine/core/Clock.h"
#include "engine/core/Strings.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "player/Player.h"
#include "player/PlayerManager.h"
#include "player/profile/PlayerProfile.h"
#include "shell/App.h"

namespace pelrook {
namespace {

// The options that the parent reads, or gives each child of its own. Each takes a value.
constexpr std::string_view ParentsOptions[] = {"--data-dir", "--seed", "--now", "--count", "--most-seconds"};

// The lines of a failed child's log that the run shows.
constexpr int TailLines = 20;

struct Settings {
    int Count = 200;

    // A kill falls at a moment from 0 to this many seconds after the child's start.
    float MostSeconds = 1.5f;

    // Set in a child: where it reports, and whether it only checks what it finds and ends.
    std::string Report;
    bool CheckOnly = false;
};

// Lines go out with one write each, with no buffer that a kill could lose.
class ReportFile {
public:
    explicit ReportFile(const std::string& path) : _number(open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644)) {
        if (_number < 0) throw DriveError(fmt::format("Cannot write the report {}: {}", path, std::strerror(errno)));
    }
    ~ReportFile() { close(_number); }

    void Add(const std::string& line) const {
        if (write(_number, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            throw DriveError(fmt::format("Cannot write the report: {}", std::strerror(errno)));
        }
    }

private:
    int _number;
};

// What the game says of a save that it could not read, in its log or to the player.
bool TellsOfUnreadable(std::string_view text) {
    return text.find("unreadable") != std::string_view::npos || text.find("cannot be read") != std::string_view::npos;
}

void CheckLoadedWhole(const Driver& driver) {
    for (const std::string& warning : driver.ContentWarnings()) {
        if (TellsOfUnreadable(warning)) throw DriveError("The start found an unreadable save: " + warning);
    }
    for (const std::string& message : Device::Requests().Messages) {
        if (TellsOfUnreadable(message)) throw DriveError("The player was told: " + message);
    }
}

// A kill falls at any moment, the map's replay of a level among them, and the replay keeps its record in memory only.
// So as each replay ends, what the game shows of where play goes on must be what the last save holds.
void WatchReplays(Driver& driver) {
    driver.WatchFrames([wasReplaying = false](const Driver::StepTime&) mutable {
        const bool isReplaying = MiniMapState::Pending() != nullptr;
        if (wasReplaying && !isReplaying && App::HasPlayer()) {
            const auto saved = PlayerProfile::Parse(Preferences::GetString(App::ProfileVersion));
            const auto shown = PlayerProfile::Parse(App::Instance().GetPlayer().ToJson());
            if (saved && shown) {
                if (const auto unsaved = UnsavedProgress(*saved, *shown)) {
                    throw DriveError("After the map's replay, a kill would lose this: " + *unsaved);
                }
            }
        }
        wasReplaying = isReplaying;
    });
}

// Plays on until it is killed: the campaign's player, with a pause now and then, which saves too.
[[noreturn]] void PlayOn(Driver& driver) {
    for (bool isAtTheEnd = false;;) {
        if (!isAtTheEnd) {
            isAtTheEnd = PlayCampaign(driver, {.FightsPerSitting = 3,
                                               .SittingGap = TimeSpan::FromMinutes(40),
                                               .CompareAtRandom = false,
                                               .MostFights = 2})
                             .ReachedTheEnd;
        }
        driver.Pause();
        driver.Resume();
        driver.Wait(0.5f);
        driver.SkipTime(TimeSpan::FromMinutes(10));
    }
}

int Child(DriverOptions options, const Settings& settings) {
    const ReportFile report(settings.Report);
    options.Prepare = [&report] { report.Add(FoundLine(SavedState::Current(App::ProfileVersion))); };
    Preferences::FlushEvent().Subscribe(nullptr, [&report](Preferences::FlushStep step) {
        if (step == Preferences::FlushStep::Writing) {
            report.Add(SavingLine(SavedState::Current(App::ProfileVersion), Clock::Now().Ticks));
        }
        if (step == Preferences::FlushStep::Stored) report.Add(StoredLine());
        if (step == Preferences::FlushStep::Failed) report.Add(FailedLine());
    });
    Driver driver(std::move(options));
    std::istringstream home("home");
    RunScript(driver, home, "kills");
    report.Add(PlayingLine(Digest(App::Instance().GetPlayerManager().ProfileText())));
    CheckLoadedWhole(driver);
    report.Add(LoadedLine());
    if (settings.CheckOnly) return 0;
    WatchReplays(driver);
    PlayOn(driver);
}

struct Run {
    std::filesystem::path Folder;
    std::filesystem::path Data;
    std::filesystem::path Log;
    uint64_t Seed;
    DateTime Now;
};

pid_t Spawn(const Run& run, const std::filesystem::path& report, bool checkOnly) {
    std::vector<std::string> arguments{"pelrook-drive",          "--data-dir", run.Data.string(), "--seed",
                                       std::to_string(run.Seed), "--now",      run.Now.ToString()};
    std::ranges::copy(Children::Without(Verb::CommandLine(), ParentsOptions), std::back_inserter(arguments));
    arguments.insert(arguments.end(), {"--report", report.string()});
    if (checkOnly) arguments.emplace_back("--check-only");
    pid_t process = 0;
    const int error = Children::Spawn(std::move(arguments), run.Log, process);
    if (error) throw DriveError(fmt::format("Cannot start the game: {}", std::strerror(error)));
    return process;
}

int WaitFor(pid_t process) {
    int status = 0;
    while (waitpid(process, &status, 0) < 0) {
        if (errno != EINTR) throw DriveError(fmt::format("Cannot wait for the game: {}", std::strerror(errno)));
    }
    return status;
}

DriveError ChildFailure(const Run& run, int start, const std::string& why) {
    return DriveError(fmt::format("Start {} {}. The end of its log, {}:\n{}", start + 1, why, run.Log.string(),
                                  Children::Tail(run.Log, TailLines)));
}

// Starts the game, kills it after a while, and reads what it reported.
KillReport StartAndKill(Run& run, int start, std::chrono::duration<float> delay) {
    const std::filesystem::path report = run.Folder / "report";
    std::filesystem::remove(report);
    const pid_t process = Spawn(run, report, false);
    std::this_thread::sleep_for(delay);
    kill(process, SIGKILL);
    const int status = WaitFor(process);
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
        throw ChildFailure(run, start, fmt::format("ended by itself with status {}", WEXITSTATUS(status)));
    }
    return ReadKillReport(Files::Read(report).value_or(""));
}

std::filesystem::path WorkFolder(const std::filesystem::path& given) {
    if (!given.empty()) {
        std::filesystem::create_directories(given);
        return given;
    }
    std::string path = std::filesystem::temp_directory_path() / "pelrook-kills-XXXXXX";
    if (!mkdtemp(path.data())) throw DriveError("Cannot create " + path);
    return path;
}

int Parent(const DriverOptions& options, const Settings& settings) {
    const std::filesystem::path folder = WorkFolder(options.DataFolder);
    Run run{folder, folder / "data", folder / "child.log", options.Seed, options.Now};
    std::filesystem::remove_all(run.Data);
    std::mt19937_64 chance(options.Seed);
    std::uniform_real_distribution<float> moment(0, settings.MostSeconds);
    KillLedger ledger(SavedState::Current(App::ProfileVersion));
    int loaded = 0;
    const auto check = [&](const KillReport& report, int start) {
        if (const auto problem = ledger.Check(report)) throw ChildFailure(run, start, *problem);
    };
    for (int i = 0; i < settings.Count; ++i) {
        const KillReport report = StartAndKill(run, i, std::chrono::duration<float>(moment(chance)));
        check(report, i);
        ledger.AfterKill(report);
        loaded += report.IsLoaded;
        // The next start carries on from the last save's time, as a player's clock would.
        if (report.LastClock > 0) run.Now = DateTime{report.LastClock} + TimeSpan::FromMinutes(1);
        ++run.Seed;
        if ((i + 1) % 20 == 0) {
            fmt::print(stderr, "{} kills, {} of them during a save, {} saves stored\n", i + 1, ledger.KillsDuringSave(),
                       ledger.SavesStored());
        }
    }
    // The last kill is checked by a start that only looks.
    const std::filesystem::path report = run.Folder / "report";
    std::filesystem::remove(report);
    if (const int status = WaitFor(Spawn(run, report, true)); !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw ChildFailure(run, settings.Count, "could not check the last kill");
    }
    check(ReadKillReport(Files::Read(report).value_or("")), settings.Count);

    fmt::print(
        "{{\"kills\": {}, \"during_save\": {}, \"new_state_found\": {}, \"saves_stored\": {}, \"loaded\": {}, "
        "\"errors\": 0}}\n",
        settings.Count, ledger.KillsDuringSave(), ledger.NewStatesFound(), ledger.SavesStored(), loaded);
    if (options.DataFolder.empty()) std::filesystem::remove_all(folder);
    return 0;
}

const Verb KillsVerb("kills", "Kills the game at random moments; each start must find the last save whole",
                     [](CLI::App& app) -> Verb::Work {
                         const auto settings = std::make_shared<Settings>();
                         app.add_option("--count", settings->Count, "How many kills")
                             ->check(CLI::NonNegativeNumber)
                             ->capture_default_str();
                         app.add_option("--most-seconds", settings->MostSeconds,
                                        "The latest moment of a kill after a start, in seconds")
                             ->check(CLI::PositiveNumber)
                             ->capture_default_str();
                         app.footer(
                             "--data-dir keeps the game's folder, the report and the log of the last start. Prints "
                             "a line of JSON.");
                         // A child reports to this file what it found and what it saved.
                         app.add_option("--report", settings->Report)->group("");
                         app.add_flag("--check-only", settings->CheckOnly)->group("");
                         return [settings](const DriverOptions& options) {
                             return settings->Report.empty() ? Parent(options, *settings) : Child(options, *settings);
                         };
                     });

}  // namespace
}  // namespace pelrook
