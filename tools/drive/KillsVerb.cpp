// pelrook-drive kills: the game plays in a child process, which is killed at random moments; each new start must find
// the last complete save, whole, and the map's replays must leave nothing of where play goes on unsaved (Kills.h).
// With --grants the child plays the shop and the promo codes, and is killed at a change of its data folder, whichever
// the parent chose: no grant may then be doubled, lost or rolled again (KillsGrants.h).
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

#include "app/App.h"
#include "battle/MiniMapState.h"
#include "drive/Campaign.h"
#include "drive/Children.h"
#include "drive/Kills.h"
#include "drive/KillsGrants.h"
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

namespace pelrook {
namespace {

// The options that the parent reads, or gives each child of its own. Each takes a value.
constexpr std::string_view ParentsOptions[] = {"--data-dir", "--seed",         "--now",
                                               "--count",    "--most-seconds", "--most-changes"};

// Those that the grants' run gives only to the child that it chooses.
constexpr std::string_view GrantsParentsOptions[] = {"--data-dir",     "--seed",         "--now",     "--count",
                                                     "--most-seconds", "--most-changes", "--profile", "--promo-codes"};

// A child of the grants' kind that has not been killed by then is stuck.
constexpr auto MostChildSeconds = std::chrono::seconds(300);

// The lines of a failed child's log that the run shows.
constexpr int TailLines = 20;

struct Settings {
    int Count = 200;

    // A kill falls at a moment from 0 to this many seconds after the child's start.
    float MostSeconds = 1.5f;

    // Of the grants' kind: a kill falls after a change of the data folder from the first to this one.
    bool Grants = false;
    int MostChanges = 400;
    int KillAt = 0;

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
    driver.WatchFrames([wasReplaying = false](const Driver::StepTime&) mutable -> Piece {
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
        return {};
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

void ReportSaves(const ReportFile& report) {
    Preferences::FlushEvent().Subscribe(nullptr, [&report](Preferences::FlushStep step) {
        if (step == Preferences::FlushStep::Writing) {
            report.Add(SavingLine(SavedState::Current(App::ProfileVersion), Clock::Now().Ticks));
        }
        if (step == Preferences::FlushStep::Stored) report.Add(StoredLine());
        if (step == Preferences::FlushStep::Failed) report.Add(FailedLine());
    });
}

void StartHome(Driver& driver, const ReportFile& report) {
    std::istringstream home("home");
    RunScript(driver, home, "kills");
    report.Add(PlayingLine(Digest(App::Instance().GetPlayerManager().ProfileText())));
    CheckLoadedWhole(driver);
}

int Child(DriverOptions options, const Settings& settings) {
    const ReportFile report(settings.Report);
    options.Prepare = [&report] { report.Add(FoundLine(SavedState::Current(App::ProfileVersion))); };
    ReportSaves(report);
    Driver driver(std::move(options));
    StartHome(driver, report);
    report.Add(LoadedLine());
    if (settings.CheckOnly) return 0;
    WatchReplays(driver);
    PlayOn(driver);
}

// The kill is the child's own, at the change of its data folder that the parent chose, once that change is made.
int GrantsChild(DriverOptions options, const Settings& settings) {
    const ReportFile report(settings.Report);
    options.Prepare = [&report, killAt = settings.KillAt] {
        report.Add(FoundLine(SavedState::Current(App::ProfileVersion)));
        KeepCounting(
            killAt, [] { std::raise(SIGKILL); }, [&report](int price) { report.Add(OwedLine(price)); });
    };
    ReportSaves(report);
    Driver driver(std::move(options));
    StartHome(driver, report);
    report.Add(PaidLine(PaidOnceSettled(driver)));
    report.Add(LoadedLine());
    if (settings.CheckOnly) return 0;
    WatchReveals(driver);
    PlayGrantRounds(driver);
}

struct Run {
    std::filesystem::path Folder;
    std::filesystem::path Data;
    std::filesystem::path Log;
    uint64_t Seed;
    DateTime Now;

    // The options of the command line that every child is given.
    std::vector<std::string> Passed = Children::Without(Verb::CommandLine(), ParentsOptions);
};

// The child's own options come last.
pid_t Spawn(const Run& run, const std::filesystem::path& report, const std::vector<std::string>& own) {
    std::vector<std::string> arguments{"pelrook-drive",          "--data-dir", run.Data.string(), "--seed",
                                       std::to_string(run.Seed), "--now",      run.Now.ToString()};
    std::ranges::copy(run.Passed, std::back_inserter(arguments));
    arguments.insert(arguments.end(), {"--report", report.string()});
    std::ranges::copy(own, std::back_inserter(arguments));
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

// What a start that was to be killed reported; one that ended by itself has failed.
KillReport ReportOfKilled(const Run& run, int start, int status, const std::filesystem::path& report) {
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
        throw ChildFailure(run, start, fmt::format("ended by itself with status {}", WEXITSTATUS(status)));
    }
    return ReadKillReport(Files::Read(report).value_or(""));
}

// Where a start reports, emptied of the last start's report.
std::filesystem::path FreshReport(const Run& run) {
    std::filesystem::path report = run.Folder / "report";
    std::filesystem::remove(report);
    return report;
}

// Starts the game, kills it after a while, and reads what it reported.
KillReport StartAndKill(Run& run, int start, std::chrono::duration<float> delay) {
    const std::filesystem::path report = FreshReport(run);
    const pid_t process = Spawn(run, report, {});
    std::this_thread::sleep_for(delay);
    kill(process, SIGKILL);
    return ReportOfKilled(run, start, WaitFor(process), report);
}

int Parent(const DriverOptions& options, const Settings& settings) {
    const std::filesystem::path folder = GivenOrTemporaryFolder(options.DataFolder, "kills");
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
    if (const int status = WaitFor(Spawn(run, report, {"--check-only"}));
        !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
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

// Waits for a child that is to kill itself, and kills it if it is stuck.
int WaitForItsKill(const Run& run, pid_t process, int start) {
    const auto end = std::chrono::steady_clock::now() + MostChildSeconds;
    for (int status = 0;;) {
        const pid_t ended = waitpid(process, &status, WNOHANG);
        if (ended > 0) return status;
        if (ended < 0 && errno != EINTR) {
            throw DriveError(fmt::format("Cannot wait for the game: {}", std::strerror(errno)));
        }
        if (std::chrono::steady_clock::now() > end) {
            kill(process, SIGKILL);
            WaitFor(process);
            throw ChildFailure(run, start, "was stuck");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

KillReport StartGrants(const Run& run, int start, std::vector<std::string> own) {
    const std::filesystem::path report = FreshReport(run);
    const bool checkOnly = std::ranges::find(own, "--check-only") != own.end();
    const int status = WaitForItsKill(run, Spawn(run, report, own), start);
    if (!checkOnly) return ReportOfKilled(run, start, status, report);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw ChildFailure(run, start, "failed");
    return ReadKillReport(Files::Read(report).value_or(""));
}

// The first start stores the profile given, if any, and only looks; the last start looks at what the last kill left.
int GrantsParent(const DriverOptions& options, const Settings& settings) {
    const std::filesystem::path folder = GivenOrTemporaryFolder(options.DataFolder, "kills");
    Run run{folder, folder / "data", folder / "child.log", options.Seed, options.Now};
    std::filesystem::remove_all(run.Data);
    const std::filesystem::path codes = folder / "codes.tsv";
    if (!Files::Write(codes, PromoSheet(10 * settings.Count + 10))) throw DriveError("Cannot write " + codes.string());
    run.Passed = Children::Without(Verb::CommandLine(), GrantsParentsOptions);
    run.Passed.insert(run.Passed.end(), {"--promo-codes", codes.string()});
    std::vector<std::string> first{"--check-only"};
    if (!options.Profile.empty()) {
        const std::filesystem::path profile = folder / "profile.json";
        if (!Files::Write(profile, options.Profile)) throw DriveError("Cannot write " + profile.string());
        first.insert(first.end(), {"--profile", profile.string()});
    }
    const KillReport looked = StartGrants(run, 0, first);
    KillLedger ledger(looked.Found.value_or(SavedState{}));
    PurchaseLedger purchases;
    const auto check = [&](const KillReport& report, int start) {
        if (auto problem = ledger.Check(report)) throw ChildFailure(run, start, *problem);
        if (auto problem = purchases.Check(report)) throw ChildFailure(run, start, *problem);
        ledger.AfterKill(report);
        purchases.AfterKill(report);
    };
    check(looked, 0);
    std::mt19937_64 chance(options.Seed);
    std::uniform_int_distribution<int> change(1, settings.MostChanges);
    for (int i = 1; i <= settings.Count; ++i) {
        ++run.Seed;
        check(StartGrants(run, i, {"--kill-at", std::to_string(change(chance))}), i);
        if (ledger.SavesStored() > 0 && i % 20 == 0) {
            fmt::print(stderr, "{} kills, {} of them during a save, purchases worth {} bought\n", i,
                       ledger.KillsDuringSave(), purchases.Bought());
        }
    }
    check(StartGrants(run, settings.Count + 1, {"--check-only"}), settings.Count + 1);
    fmt::print(
        "{{\"kills\": {}, \"during_save\": {}, \"new_state_found\": {}, \"saves_stored\": {}, \"bought\": {}, "
        "\"doubled\": 0, \"lost\": 0, \"rerolled\": 0, \"errors\": 0}}\n",
        settings.Count, ledger.KillsDuringSave(), ledger.NewStatesFound(), ledger.SavesStored(), purchases.Bought());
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
                         app.add_flag("--grants", settings->Grants,
                                      "Plays the shop and the promo codes, killed after a change of the data folder; "
                                      "fails on a grant doubled, lost or rolled again");
                         app.add_option("--most-changes", settings->MostChanges,
                                        "With --grants, the last change of the data folder after which a kill falls")
                             ->check(CLI::PositiveNumber)
                             ->capture_default_str();
                         app.footer(
                             "--data-dir keeps the game's folder, the report and the log of the last start. Prints "
                             "a line of JSON. With --grants, --profile is stored by the first start only.");
                         // A child reports to this file what it found and what it saved.
                         app.add_option("--report", settings->Report)->group("");
                         app.add_flag("--check-only", settings->CheckOnly)->group("");
                         app.add_option("--kill-at", settings->KillAt)->group("");
                         return [settings](const DriverOptions& options) {
                             if (!settings->Report.empty()) {
                                 return settings->Grants ? GrantsChild(options, *settings) : Child(options, *settings);
                             }
                             return settings->Grants ? GrantsParent(options, *settings) : Parent(options, *settings);
                         };
                     });

}  // namespace
}  // namespace pelrook
