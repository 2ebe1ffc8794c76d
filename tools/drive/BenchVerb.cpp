// pelrook-drive bench: the game's speed and memory against a bare window's. Each is measured in a child process of the
// driver, started afresh, so that its first frame and its memory are its own.
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include "drive/BenchFigures.h"
#include "drive/BenchPlay.h"
#include "drive/Children.h"
#include "drive/Verb.h"
#include "engine/core/Strings.h"
#include "engine/platform/Files.h"
#include "engine/render/Screen.h"

namespace pelrook {
namespace {

// The size that the figures are held to, unless --size says otherwise.
constexpr const char* BenchSize = "540x960";

// A bound broken, as against a run that failed.
constexpr int BrokenStatus = 2;

struct Settings {
    BenchPlan Plan;

    // Set in a child: what it measures, and when its parent started it.
    std::string Child;
    // Ticks of the steady clock since its epoch, as RunChild writes them on the command line.
    int64_t SpawnedAt = 0;
};

// Parent and child can share these ticks because the steady clock on Linux counts from the same
// point for all processes, and both sides use the same duration type.
SteadyTime FromTicks(int64_t ticks) {
    return SteadyTime(std::chrono::steady_clock::duration(ticks));
}

// The child's report goes to a file, and what it says on its error stream to ours.
BenchReport RunChild(const std::string& child, const std::filesystem::path& folder) {
    std::vector<std::string> arguments{"pelrook-drive"};
    const std::vector<std::string>& given = Verb::CommandLine();
    // The prefix also catches the form "--size=540x960". The default is added only when no size
    // was given, so that the option does not appear twice.
    if (std::ranges::none_of(given, [](const std::string& each) { return each.starts_with("--size"); })) {
        arguments.insert(arguments.end(), {"--size", BenchSize});
    }
    // The whole command line is passed on, so that options such as --fights reach the child that
    // plays them.
    std::ranges::copy(given, std::back_inserter(arguments));
    const std::filesystem::path output = folder / (child + ".json");
    // Read before the spawn, so that starting the process counts towards the child's first frame.
    const SteadyTime spawnedAt = std::chrono::steady_clock::now();
    arguments.insert(arguments.end(),
                     {"--child", child, "--spawned-at", std::to_string(spawnedAt.time_since_epoch().count())});
    pid_t process = 0;
    const int error = Children::Spawn(std::move(arguments), output, process, Children::ErrorStream::Ours);
    if (error != 0) throw DriveError(fmt::format("Cannot start the {} measurement: {}", child, std::strerror(error)));

    int status = 0;
    // A signal can interrupt the wait before the child has ended. Without another try, status
    // would still be 0, which reads as a clean exit, and the output file might be half written.
    while (waitpid(process, &status, 0) < 0 && errno == EINTR) {
    }
    const std::string text = Files::Read(output).value_or("");
    BenchReport report;
    // The order matters: the exit status means something only for a child that exited by itself,
    // and the text is parsed only after a success. A file that could not be read counts as empty
    // text and fails the parsing.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !FromJson(text, report)) {
        throw DriveError(fmt::format("The {} measurement failed{}", child, Trim(text).empty() ? "" : ":\n" + text));
    }
    return report;
}

std::string Row(const char* scene, const SceneFigures& figures) {
    return fmt::format(
        "{:<7} {:>6} frames  step p99 {:6.3f} ms  draw p99 {:6.3f} ms  {:3} draw calls  frame p99 {:6.2f} "
        "ms, max {:6.2f} ms  {:6.0f} x real time\n",
        scene, figures.Frames, figures.StepP99Ms, figures.DrawCpuP99Ms, figures.DrawCallsMax, figures.FrameP99Ms,
        figures.FrameMaxMs, figures.Speedup);
}

// Runs the two children one after the other, since RunChild waits for its child, so that neither
// measurement slows the other. The result is the exit status.
int Measure() {
    const std::filesystem::path folder = TemporaryFolder("bench");
    BenchReport report;
    try {
        const BenchReport bare = RunChild("bare", folder);
        report = RunChild("game", folder);
        // The game's child knows nothing of the bare window, so its report arrives with these two
        // at 0. They must be filled in before BrokenBounds.
        report.BareFirstFrameSeconds = bare.FirstFrameSeconds;
        report.BarePeakRssMiB = bare.PeakRssMiB;
    } catch (...) {
        // The folder goes on failure as well, and the error then travels on unchanged.
        std::filesystem::remove_all(folder);
        throw;
    }
    std::filesystem::remove_all(folder);

    fmt::print("on {}\n", report.Renderer);
    fmt::print("first frame {:.3f} s, bare window {:.3f} s\n", report.FirstFrameSeconds, report.BareFirstFrameSeconds);
    fmt::print("peak resident {:.1f} MiB, bare window {:.1f} MiB\n", report.PeakRssMiB, report.BarePeakRssMiB);
    for (const MemorySample& sample : report.RssAfterFights) {
        fmt::print("resident after fight {}: {:.1f} MiB, heap in use {:.1f} MiB\n", sample.Fight, sample.RssMiB,
                   sample.HeapMiB);
    }
    fmt::print("{}{}{}", Row("home", report.Home), Row("fight", report.Fight), Row("fights", report.Fights));
    const std::vector<std::string> broken = BrokenBounds(report);
    // The last thing on standard output, so a script can take the final line as the JSON. The
    // broken bounds go to the error stream.
    fmt::print("{}", ReportJson(report, broken));
    for (const std::string& each : broken) fmt::print(stderr, "Broken: {}\n", each);
    return broken.empty() ? 0 : BrokenStatus;
}

// Runs in both roles: without --child it is the parent that starts the measurements, with it the
// child that makes one.
int Bench(const DriverOptions& options, const Settings& settings) {
    if (settings.Child.empty()) return Measure();
    const SteadyTime spawnedAt = FromTicks(settings.SpawnedAt);
    // Comes before the measurement, which opens its context at the screen's size.
    Screen::SetWindowSize(options.Size);
    const BenchReport report =
        settings.Child == "bare" ? MeasureBareWindow(spawnedAt) : MeasureGame(options, settings.Plan, spawnedAt);
    // The parent parses all of the child's standard output as one JSON text, so a child must print
    // nothing else there.
    fmt::print("{}", ToJson(report));
    return 0;
}

const Verb BenchVerb(
    "bench", "Measures the game's speed and memory against a bare window's; fails when a bound is broken",
    [](CLI::App& app) -> Verb::Work {
        // The options hold references to these fields, and parsing fills them only after this
        // function has returned. The returned work shares the ownership and so keeps them alive
        // until it runs.
        const auto settings = std::make_shared<Settings>();
        DeclareBenchPlan(app, settings->Plan);
        app.footer(fmt::format(
            "The figures are for a screen of {} unless --size is given. LIBGL_ALWAYS_SOFTWARE=1 measures Mesa's "
            "software renderer. The exit status is {} when a bound is broken.",
            BenchSize, BrokenStatus));
        // What a child measures, and when it was started.
        app.add_option("--child", settings->Child)->check(CLI::IsMember({"bare", "game"}))->group("");
        // The empty group keeps an option out of the help text.
        app.add_option("--spawned-at", settings->SpawnedAt)->group("");
        return [settings](const DriverOptions& options) { return Bench(options, *settings); };
    });

}  // namespace
}  // namespace pelrook
