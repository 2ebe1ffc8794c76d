/*
 * Plays many campaign seeds side by side, one child process for each, and turns their rows into
 * tables, target checks and an exit code. PlaySeeds settles the folder and the number of jobs,
 * PlayAll starts the children and waits for them, and Collect makes a result or a reason for
 * failure out of an exit status and a rows file. Parent and child share nothing but the command
 * line and the files, so one crash costs one seed. Tables and the JSON summary go to stdout,
 * progress and failures to stderr.
 */
#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <thread>

#include "drive/CampaignSeeds.h"
#include "drive/Children.h"
#include "drive/Driver.h"
#include "drive/Verb.h"
#include "engine/core/Strings.h"
#include "engine/platform/Files.h"

namespace pelrook {
namespace {

// Options that only the parent reads, or that each child gets of its own. Each takes a value.
constexpr std::string_view ParentsOptions[] = {"--seed", "--data-dir", "--seeds", "--jobs", "--rows-file"};

// The lines of a failed child's log that its report shows.
constexpr int TailLines = 15;

// Copied into the map of running children and into a Failure, so that the log can still be found
// once the process is gone.
struct Child {
    uint64_t Seed = 0;
    std::filesystem::path Log;
    std::filesystem::path Rows;
    // Empty for a temporary one.
    std::filesystem::path DataFolder;
};

struct Failure {
    // Why completes a sentence that starts with the seed, such as "Seed 7 was ended by signal 9."
    Child Of;
    std::string Why;
};

// The child's own output goes to its log, and it reads nothing. As posix_spawn, gives 0 or the error number.
int Spawn(const Child& child, const std::vector<std::string>& commandLine, pid_t& process) {
    // The first argument is by convention the program's own name; the options follow it.
    std::vector<std::string> arguments{"pelrook-drive"};
    std::ranges::copy(ChildCommandLine(commandLine, child.Seed, child.Rows, child.DataFolder),
                      std::back_inserter(arguments));
    return Children::Spawn(std::move(arguments), child.Log, process);
}

// A stuck player is a result, which the targets tell of; anything else that ends a child without its rows is a
// failure.
std::optional<CampaignResult> Collect(const Child& child, int status, std::string& why) {
    const std::optional<std::string> text = Files::Read(child.Rows);
    std::optional<CampaignResult> result = text ? CampaignFromJson(*text) : std::nullopt;
    // The signal is asked about first, because an exit status means something only for a child
    // that exited by itself. Status 1 with rows that say stuck is a result; status 1 with other
    // rows is a failure.
    if (WIFSIGNALED(status)) {
        why = fmt::format("was ended by signal {}", WTERMSIG(status));
    } else if (!result) {
        why = fmt::format("ended with exit status {}, handing over no rows", WEXITSTATUS(status));
    } else if (WEXITSTATUS(status) != 0 && !result->IsStuck) {
        why = fmt::format("ended with exit status {}", WEXITSTATUS(status));
    } else {
        return result;
    }
    return std::nullopt;
}

std::string Minutes(std::chrono::steady_clock::duration span) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(span).count();
    // 125 seconds give "2m05s"; fractions of a second are dropped.
    return fmt::format("{}m{:02}s", seconds / 60, seconds % 60);
}

}  // namespace

std::vector<std::string> ChildCommandLine(const std::vector<std::string>& given, uint64_t seed,
                                          const std::filesystem::path& rowsFile,
                                          const std::filesystem::path& dataFolder) {
    std::vector<std::string> kept{"--seed", std::to_string(seed)};
    if (!dataFolder.empty()) kept.insert(kept.end(), {"--data-dir", dataFolder.string()});
    // The parent's options are taken out along with their values, so "--seeds 8 --jobs 4" does not
    // reach the child, and the seed and paths set here are the only ones it gets.
    std::ranges::copy(Children::Without(given, ParentsOptions), std::back_inserter(kept));
    kept.insert(kept.end(), {"--rows-file", rowsFile.string()});
    return kept;
}

int DefaultJobs() {
    // hardware_concurrency may give 0 when it does not know. The cast before the subtraction makes
    // that -1 and not a huge unsigned number, and max lifts it to 1. Eight threads give 7 jobs.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1);
}

namespace {

// A seed ends up in exactly one of the two lists, including one whose child could not be started.
struct Outcomes {
    std::vector<CampaignResult> Results;
    std::vector<Failure> Failures;
};

// Keeps `jobs` children at work until every seed has been played; a child that fails does not stop the others.
Outcomes PlayAll(const SeedsOptions& options, const std::filesystem::path& folder, int jobs) {
    Outcomes outcomes;
    std::map<pid_t, Child> running;
    uint64_t next = options.FirstSeed;
    // The end is exclusive: FirstSeed 5 with 3 seeds plays 5, 6 and 7.
    const uint64_t end = options.FirstSeed + options.Seeds;
    while (next < end || !running.empty()) {
        for (; next < end && std::ssize(running) < jobs; ++next) {
            const std::string name = fmt::format("seed-{}", next);
            Child child{next, folder / (name + ".log"), folder / (name + ".json"),
                        options.Folder.empty() ? std::filesystem::path() : folder / name};
            // In a folder used before, old rows would pass for those of a child that wrote none,
            // and an old profile would not start as a new player.
            std::filesystem::remove(child.Rows);
            if (!child.DataFolder.empty()) std::filesystem::remove_all(child.DataFolder);
            pid_t process = 0;
            if (const int error = Spawn(child, Verb::CommandLine(), process)) {
                outcomes.Failures.push_back({child, fmt::format("could not be started: {}", std::strerror(error))});
            } else {
                running.emplace(process, child);
            }
        }
        // Nothing is left to wait for if the last starts failed; waitpid without children would
        // report an error.
        if (running.empty()) continue;
        int status = 0;
        const pid_t ended = waitpid(-1, &status, 0);
        // A signal to the parent only interrupted the wait, so it is taken up again.
        if (ended < 0 && errno == EINTR) continue;
        if (ended < 0) throw DriveError(fmt::format("Cannot wait for the seeds: {}", std::strerror(errno)));
        const auto found = running.find(ended);
        // Waiting for -1 reports any child of this process, also one not started here.
        if (found == running.end()) continue;
        // A copy, since erasing the entry destroys the original.
        const Child child = found->second;
        running.erase(found);
        std::string why;
        if (std::optional<CampaignResult> result = Collect(child, status, why)) {
            fmt::print(stderr, "seed {}: {} fights{}\n", child.Seed, result->Fights,
                       result->ReachedTheEnd ? " to the last boss"
                       : result->IsStuck     ? ", stuck"
                                             : "");
            outcomes.Results.push_back(std::move(*result));
        } else {
            fmt::print(stderr, "seed {}: failed\n", child.Seed);
            outcomes.Failures.push_back({child, why});
        }
    }
    // Children finish in no fixed order; sorting by seed makes the report independent of it.
    std::ranges::sort(outcomes.Results, {}, &CampaignResult::Seed);
    std::ranges::sort(outcomes.Failures, {}, [](const Failure& failure) { return failure.Of.Seed; });
    return outcomes;
}

}  // namespace

int PlaySeeds(const SeedsOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    const std::filesystem::path folder = GivenOrTemporaryFolder(options.Folder, "campaign");
    // More jobs than seeds would stand idle: 8 jobs for 3 seeds become 3. Seeds must be at least
    // 1, as clamp needs its lower bound not to exceed the upper.
    const int jobs = std::clamp(options.Jobs, 1, options.Seeds);
    const auto [results, failures] = PlayAll(options, folder, jobs);

    const std::vector<TargetCheck> targets = CheckTargets(results, static_cast<int>(failures.size()), options.Worlds);
    fmt::print("{}\n{}\n{}", FormatSeedTable(results), FormatStageTable(FiguresByStage(results)),
               FormatTargets(targets));
    if (const std::string warnings = FormatWarnings(results); !warnings.empty()) {
        fmt::print("\nThe content warnings:\n{}", warnings);
    }
    // Brings the tables out before the failures when both streams go to the same place.
    std::fflush(stdout);
    for (const Failure& failure : failures) {
        fmt::print(stderr, "\nSeed {} {}.\n", failure.Of.Seed, failure.Why);
        if (std::filesystem::exists(failure.Of.Log)) {
            fmt::print(stderr, "The end of its log, {}:\n{}\n", failure.Of.Log.string(),
                       Children::Tail(failure.Of.Log, TailLines));
        }
    }
    fmt::print(stderr, "{} seeds in {}, {} at a time\n", options.Seeds,
               Minutes(std::chrono::steady_clock::now() - start), jobs);
    fmt::print("{}", SummaryJson(results, static_cast<int>(failures.size()), options.Worlds));
    // A temporary folder stays after a failure, because the logs named above are in it; a folder
    // given by the user is kept in either case.
    if (options.Folder.empty() && failures.empty()) std::filesystem::remove_all(folder);
    const bool allHold = std::ranges::all_of(targets, &TargetCheck::Holds);
    // Exit status 0 takes both: no failed child and every target met.
    return failures.empty() && allHold ? 0 : 1;
}

}  // namespace pelrook
