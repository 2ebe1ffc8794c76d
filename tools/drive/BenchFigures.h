// The figures of pelrook-drive bench: frames summed up by the scene that they showed, the bounds that a run is held to,
// and the line of JSON that reports it. They are apart from the processes and the game, so that they can be tested
// alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelrook {

// The step and the drawing are timed on the processor of the game's thread, which a busy machine does not lengthen; the
// whole frame on the clock, since the device draws on threads of its own.
struct FrameSample {
    // The engine's step alone.
    double StepMs = 0;

    // Handing the frame to the device, which may go on drawing after that.
    double DrawCpuMs = 0;

    // The step, the drawing and the wait until the device has drawn everything.
    double FrameMs = 0;
    int DrawCalls = 0;
};

struct SceneFigures {
    int Frames = 0;
    double StepP99Ms = 0;
    double DrawCpuP99Ms = 0;
    int DrawCallsMax = 0;
    double FrameP99Ms = 0;
    double FrameMaxMs = 0;

    // Game seconds per wall second of the driver's own work, drawing left out, as the driver plays when it does not
    // draw.
    double Speedup = 0;
};

// How one figure of the frames is spread, in milliseconds, in the same room for a run of any length: buckets about half
// a percent wide, each with its largest value, from 16 microseconds to a second, and the ends take what lies beyond. A
// percentile is a value that was measured, at most a bucket's width above the exact one.
class Spread {
public:
    Spread();

    void Add(double milliseconds);

    // The largest value of the bucket that holds the smallest value not below 99 % of them; 0 for none.
    double Percentile99() const;

private:
    std::vector<int> _counts;
    std::vector<double> _largest;
    int64_t _count = 0;
};

// Gathers the frames of one scene.
class SceneMeter {
public:
    // The driver's seconds are all that it did for the frame except the drawing: the step, the script, the autoplayer.
    void Add(const FrameSample& sample, double driverSeconds);

    // Counts a frame that was played but not drawn.
    void AddUndrawn(double driverSeconds);

    SceneFigures Figures() const;
    int Frames() const { return _frames; }

private:
    int _frames = 0;
    Spread _steps;
    Spread _drawing;
    Spread _wholeFrames;
    int _drawCallsMax = 0;
    double _frameMaxMs = 0;
    int64_t _undrawn = 0;
    double _driverSeconds = 0;
};

// The resident set after a number of fights, and the heap in use: the resident set keeps pages that the heap has
// freed, and counts those of a block only once they are written, so it lags behind what the heap holds.
struct MemorySample {
    int Fight = 0;
    double RssMiB = 0;
    double HeapMiB = 0;
};

struct BenchReport {
    // From the start of the process to its first frame on screen.
    double FirstFrameSeconds = 0;
    double BareFirstFrameSeconds = 0;

    // The most that the process ever held resident.
    double PeakRssMiB = 0;
    double BarePeakRssMiB = 0;

    SceneFigures Home;
    SceneFigures Fight;

    // The run of many fights, which draws one frame in a few.
    SceneFigures Fights;
    std::vector<MemorySample> RssAfterFights;

    // As the device names itself.
    std::string Renderer;
};

// The bounds that a run must hold.
namespace BenchBounds {
constexpr double FirstFrameRatio = 2;
constexpr double RssAboveBareMiB = 150;
// Between the second sample of the resident set and the last: the first fights still fill caches.
constexpr double RssGrowthMiB = 16;
constexpr double StepP99Ms = 0.5;
constexpr double DrawCpuP99Ms = 1.5;
constexpr int DrawCallsMax = 60;
constexpr double FrameP99Ms = 16.6;
constexpr double FrameMaxMs = 50;
}  // namespace BenchBounds

// The fights after which the resident set is sampled: the first, and each quarter of the run.
std::vector<int> MemorySampleFights(int fights);

// How far the resident set grew after its early samples; 0 with fewer than two.
double RssGrowthMiB(const std::vector<MemorySample>& samples);

// A line for each bound that the report breaks, naming it with what was measured.
std::vector<std::string> BrokenBounds(const BenchReport& report);

// One line, ending in a newline: the crowded fight's figures, then the home screen's under "home", then the rest.
std::string ReportJson(const BenchReport& report, const std::vector<std::string>& broken);

// What a child process hands over to the one that started it, and its reading: false for a text that is not one.
std::string ToJson(const BenchReport& report);
bool FromJson(std::string_view text, BenchReport& report);

// This process's resident set now and at its most, from the kernel; 0 where it does not say. In the driver's page, the
// WebAssembly heap in use, and the WebAssembly memory, which only grows.
double ResidentMiB();
double PeakResidentMiB();

// What the allocator has handed out and not had back: all of this process's blocks, the game's and the driver's.
double HeapInUseMiB();

}  // namespace pelrook
