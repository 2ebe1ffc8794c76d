/*
 * Sums up the frames of a bench run, holds the figures to their bounds and writes them as JSON.
 * SceneMeter feeds the times of each drawn frame into three Spreads, histograms on a logarithmic
 * scale, and reads their 99th percentiles back in Figures. A BenchReport leaves in two forms:
 * ToJson and FromJson carry it whole and unrounded between processes, while ReportJson writes
 * rounded figures for the reader together with the lines from BrokenBounds. The bare window's
 * figures must be in the report before BrokenBounds is called, since two of the bounds are
 * relative to them.
 */
#include "drive/BenchFigures.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "drive/Driver.h"

namespace pelrook {

// The field names become the JSON keys, and a key that is absent on reading takes the field's
// default. A new field has to be added to its list here, or it arrives at the other process as its
// default without any error.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SceneFigures, Frames, StepP99Ms, DrawCpuP99Ms, DrawCallsMax, FrameP99Ms,
                                                FrameMaxMs, Speedup)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MemorySample, Fight, RssMiB, HeapMiB)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BenchReport, FirstFrameSeconds, BareFirstFrameSeconds, PeakRssMiB,
                                                BarePeakRssMiB, Home, Fight, Fights, RssAfterFights, Renderer)

namespace {

// Octaves of milliseconds from 2^-6 to 2^10, in 128 buckets each.
constexpr int LowestOctave = -6;
constexpr int Octaves = 16;
constexpr int BucketsPerOctave = 128;
constexpr int Buckets = Octaves * BucketsPerOctave;

// The names that the printed line gives a scene's figures.
const std::pair<const char*, double SceneFigures::*> SceneFields[] = {
    {"step_p99_ms", &SceneFigures::StepP99Ms},   {"draw_cpu_p99_ms", &SceneFigures::DrawCpuP99Ms},
    {"frame_p99_ms", &SceneFigures::FrameP99Ms}, {"frame_max_ms", &SceneFigures::FrameMaxMs},
    {"speedup", &SceneFigures::Speedup},
};

// For output only. The bounds are checked on the unrounded values, so a step_p99_ms of 0.50004 is
// printed as 0.5 and still breaks a bound of 0.5.
double Rounded(double value, int digits) {
    const double scale = std::pow(10, digits);
    return std::round(value * scale) / scale;
}

// The table holds pointers to double members, so the two int figures are written separately.
// ordered_json keeps the keys in the order in which they are set.
nlohmann::ordered_json SceneJson(const SceneFigures& figures) {
    nlohmann::ordered_json json;
    for (const auto& [name, field] : SceneFields) json[name] = Rounded(figures.*field, 3);
    json["draw_calls_max"] = figures.DrawCallsMax;
    json["frames"] = figures.Frames;
    return json;
}

// Each bound of a scene's frames, with the scene's name in front of what it breaks.
void CheckScene(const std::string& scene, const SceneFigures& figures, std::vector<std::string>& broken) {
    // Without frames every figure is 0 and would pass all the bounds below, so an empty scene has
    // to be reported here.
    if (figures.Frames == 0) return broken.push_back(scene + ": no frame was drawn");
    const auto check = [&](bool holds, const char* what, double value, double bound) {
        if (!holds) broken.push_back(fmt::format("{} {} is {:.4g}, over {}", scene, what, value, bound));
    };
    // The percentiles must stay below their bounds, while the two maxima may reach theirs: a
    // frame_p99_ms of exactly 16.6 is broken, a frame_max_ms of exactly 50 is not.
    check(figures.StepP99Ms < BenchBounds::StepP99Ms, "step_p99_ms", figures.StepP99Ms, BenchBounds::StepP99Ms);
    check(figures.DrawCpuP99Ms < BenchBounds::DrawCpuP99Ms, "draw_cpu_p99_ms", figures.DrawCpuP99Ms,
          BenchBounds::DrawCpuP99Ms);
    check(figures.DrawCallsMax <= BenchBounds::DrawCallsMax, "draw_calls_max", figures.DrawCallsMax,
          BenchBounds::DrawCallsMax);
    check(figures.FrameP99Ms < BenchBounds::FrameP99Ms, "frame_p99_ms", figures.FrameP99Ms, BenchBounds::FrameP99Ms);
    check(figures.FrameMaxMs <= BenchBounds::FrameMaxMs, "frame_max_ms", figures.FrameMaxMs, BenchBounds::FrameMaxMs);
}

}  // namespace

// Parentheses make 2048 zeros in each vector; braces would make a single element.
Spread::Spread() : _counts(Buckets), _largest(Buckets) {}

void Spread::Add(double milliseconds) {
    // The distance in octaves from 2^-6 ms, times 128: 4 ms lies 2 + 6 = 8 octaves up and goes to
    // bucket 1024. Zero and below have no usable logarithm and go to the first bucket.
    const double place = milliseconds > 0 ? (std::log2(milliseconds) - LowestOctave) * BucketsPerOctave : 0;
    // Clamped while still a double, since converting a negative or too large value to size_t is
    // undefined. 0.01 ms lands in bucket 0 and 2000 ms in bucket 2047.
    const auto bucket = static_cast<size_t>(std::clamp(place, 0.0, Buckets - 1.0));
    ++_counts[bucket];
    // Keeps the measured value itself, so even a 2000 ms frame in the last bucket can come back as
    // 2000.
    _largest[bucket] = std::max(_largest[bucket], milliseconds);
    ++_count;
}

double Spread::Percentile99() const {
    // Needed for the loop below too: with all counts at zero it would run past the last bucket.
    if (_count == 0) return 0;
    // The rank counts from 1: of 150 values it is the 149th, from 148.5 rounded up. With fewer
    // than 100 values it is the last, so the percentile is then the largest value.
    const auto rank = std::max<int64_t>(static_cast<int64_t>(std::ceil(0.99 * static_cast<double>(_count))), 1);
    // Adds up the counts from the fastest bucket on until they reach the rank. The rank is at most
    // _count, which is the sum of all the counts, so the loop ends inside the array.
    int64_t below = 0;
    size_t bucket = 0;
    while ((below += _counts[bucket]) < rank) ++bucket;
    return _largest[bucket];
}

void SceneMeter::Add(const FrameSample& sample, double driverSeconds) {
    ++_frames;
    _steps.Add(sample.StepMs);
    _drawing.Add(sample.DrawCpuMs);
    _wholeFrames.Add(sample.FrameMs);
    _drawCallsMax = std::max(_drawCallsMax, sample.DrawCalls);
    _frameMaxMs = std::max(_frameMaxMs, sample.FrameMs);
    _driverSeconds += driverSeconds;
}

void SceneMeter::AddUndrawn(double driverSeconds) {
    ++_undrawn;
    _driverSeconds += driverSeconds;
}

SceneFigures SceneMeter::Figures() const {
    SceneFigures figures{.Frames = _frames,
                         .StepP99Ms = _steps.Percentile99(),
                         .DrawCpuP99Ms = _drawing.Percentile99(),
                         .DrawCallsMax = _drawCallsMax,
                         .FrameP99Ms = _wholeFrames.Percentile99(),
                         .FrameMaxMs = _frameMaxMs};
    // Undrawn frames count as played time here, as their driver seconds were added too. 30 game
    // seconds in 0.1 seconds of driver work give a speedup of 300; with no driver time it stays 0.
    const double gameSeconds = static_cast<double>(_frames + _undrawn) * Driver::FrameSeconds;
    if (_driverSeconds > 0) figures.Speedup = gameSeconds / _driverSeconds;
    return figures;
}

// For 200 fights this gives 1, 50, 100, 150 and 200. Short runs make quarters coincide, and only a
// larger number than the last is added: 3 fights give 1, 2 and 3. The last sample is the last
// fight, and zero fights give none.
std::vector<int> MemorySampleFights(int fights) {
    std::vector<int> samples;
    for (int quarter = 0; quarter <= 4; ++quarter) {
        const int fight = std::max(1, fights * quarter / 4);
        if (fights > 0 && (samples.empty() || samples.back() < fight)) samples.push_back(fight);
    }
    return samples;
}

double RssGrowthMiB(const std::vector<MemorySample>& samples) {
    if (samples.size() < 2) return 0;
    // With samples after fights 1, 50, 100, 150 and 200 the growth runs from 50 to 200. With just
    // two there is no later start than the first. The result is negative when the resident set
    // shrank.
    const MemorySample& from = samples.size() > 2 ? samples[1] : samples[0];
    return samples.back().RssMiB - from.RssMiB;
}

std::vector<std::string> BrokenBounds(const BenchReport& report) {
    std::vector<std::string> broken;
    // Relative to the bare window: if that took 0.2 seconds, the game has 0.4. Left at 0, it would
    // make any first frame break the bound.
    const double firstFrameBound = BenchBounds::FirstFrameRatio * report.BareFirstFrameSeconds;
    if (report.FirstFrameSeconds > firstFrameBound) {
        broken.push_back(fmt::format("first_frame_s is {:.3f}, over {} times the bare window's {:.3f}",
                                     report.FirstFrameSeconds, BenchBounds::FirstFrameRatio,
                                     report.BareFirstFrameSeconds));
    }
    const double above = report.PeakRssMiB - report.BarePeakRssMiB;
    if (above > BenchBounds::RssAboveBareMiB) {
        broken.push_back(fmt::format("rss_above_bare_mib is {:.1f}, over {}", above, BenchBounds::RssAboveBareMiB));
    }
    const double growth = RssGrowthMiB(report.RssAfterFights);
    if (growth > BenchBounds::RssGrowthMiB) {
        broken.push_back(fmt::format("the resident set grew by {:.1f} MiB over the fights, over {}", growth,
                                     BenchBounds::RssGrowthMiB));
    }
    CheckScene("home", report.Home, broken);
    CheckScene("fight", report.Fight, broken);
    // Only one frame in a few is drawn in the run of many fights, and each of those draws the sprites that came up
    // since the last one for the first time; so the percentiles are not held to their bounds there.
    if (report.Fights.DrawCallsMax > BenchBounds::DrawCallsMax) {
        broken.push_back(
            fmt::format("fights draw_calls_max is {}, over {}", report.Fights.DrawCallsMax, BenchBounds::DrawCallsMax));
    }
    if (report.Fights.FrameMaxMs > BenchBounds::FrameMaxMs) {
        broken.push_back(
            fmt::format("fights frame_max_ms is {:.4g}, over {}", report.Fights.FrameMaxMs, BenchBounds::FrameMaxMs));
    }
    return broken;
}

std::string ReportJson(const BenchReport& report, const std::vector<std::string>& broken) {
    nlohmann::ordered_json json = SceneJson(report.Fight);
    json["home"] = SceneJson(report.Home);
    json["fights"] = SceneJson(report.Fights);
    json["first_frame_s"] = Rounded(report.FirstFrameSeconds, 3);
    json["bare_first_frame_s"] = Rounded(report.BareFirstFrameSeconds, 3);
    json["rss_peak_mib"] = Rounded(report.PeakRssMiB, 1);
    json["bare_rss_peak_mib"] = Rounded(report.BarePeakRssMiB, 1);
    json["rss_above_bare_mib"] = Rounded(report.PeakRssMiB - report.BarePeakRssMiB, 1);
    // Created as an object, so that a run without samples writes {} and not null.
    nlohmann::ordered_json resident = nlohmann::ordered_json::object();
    nlohmann::ordered_json heap = nlohmann::ordered_json::object();
    for (const MemorySample& sample : report.RssAfterFights) {
        // The keys are strings, but they stay in the order of the samples, so "50" comes before
        // "100".
        resident[std::to_string(sample.Fight)] = Rounded(sample.RssMiB, 1);
        heap[std::to_string(sample.Fight)] = Rounded(sample.HeapMiB, 1);
    }
    json["rss_after_fights_mib"] = resident;
    json["heap_after_fights_mib"] = heap;
    json["renderer"] = report.Renderer;
    json["broken"] = broken;
    return json.dump() + "\n";
}

std::string ToJson(const BenchReport& report) {
    return nlohmann::json(report).dump() + "\n";
}

// The report is assigned only once the whole text has been parsed and converted, so a failure
// leaves it as it was. Missing keys are no failure: "{}" gives true and a report of defaults.
bool FromJson(std::string_view text, BenchReport& report) {
    try {
        report = nlohmann::json::parse(text).get<BenchReport>();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

}  // namespace pelrook
