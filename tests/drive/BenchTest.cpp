#include <gmock/gmock.h>
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>

#include "drive/BenchFigures.h"

namespace pelrook {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

SceneFigures Smooth() {
    return {.Frames = 100,
            .StepP99Ms = 0.2,
            .DrawCpuP99Ms = 0.8,
            .DrawCallsMax = 12,
            .FrameP99Ms = 9,
            .FrameMaxMs = 14,
            .Speedup = 300};
}

BenchReport Passing() {
    return {.FirstFrameSeconds = 0.3,
            .BareFirstFrameSeconds = 0.17,
            .PeakRssMiB = 200,
            .BarePeakRssMiB = 75,
            .Home = Smooth(),
            .Fight = Smooth(),
            .Fights = Smooth(),
            .RssAfterFights = {{1, 150}, {50, 170}, {100, 171}, {150, 175}, {200, 180}}};
}

TEST(BenchFiguresTest, NamesEachBoundThatARunBreaks) {
    EXPECT_THAT(BrokenBounds(Passing()), IsEmpty());

    struct Case {
        const char* Broken;
        void (*Change)(BenchReport&);
    };
    const Case cases[] = {
        {"first_frame_s", [](BenchReport& report) { report.FirstFrameSeconds = 0.35; }},
        {"rss_above_bare_mib", [](BenchReport& report) { report.PeakRssMiB = 226; }},
        // Growth from the second sample on: the first fight's caches are still filling.
        {"grew by 17.0 MiB", [](BenchReport& report) { report.RssAfterFights.back().RssMiB = 187; }},
        {"fight step_p99_ms", [](BenchReport& report) { report.Fight.StepP99Ms = 0.5; }},
        {"home draw_cpu_p99_ms", [](BenchReport& report) { report.Home.DrawCpuP99Ms = 1.6; }},
        {"fight draw_calls_max is 61", [](BenchReport& report) { report.Fight.DrawCallsMax = 61; }},
        {"home frame_p99_ms", [](BenchReport& report) { report.Home.FrameP99Ms = 16.6; }},
        {"fight frame_max_ms", [](BenchReport& report) { report.Fight.FrameMaxMs = 50.5; }},
        {"fights frame_max_ms", [](BenchReport& report) { report.Fights.FrameMaxMs = 51; }},
        {"fights draw_calls_max", [](BenchReport& report) { report.Fights.DrawCallsMax = 61; }},
        // One frame in a few is drawn in the run of fights, so its percentiles are not held to the bounds.
        {nullptr, [](BenchReport& report) { report.Fights.FrameP99Ms = 30; }},
        {"home: no frame was drawn", [](BenchReport& report) { report.Home = {}; }},
    };
    for (const Case& each : cases) {
        BenchReport report = Passing();
        each.Change(report);
        if (each.Broken) {
            EXPECT_THAT(BrokenBounds(report), ElementsAre(HasSubstr(each.Broken))) << each.Broken;
        } else {
            EXPECT_THAT(BrokenBounds(report), IsEmpty());
        }
    }
}

TEST(BenchFiguresTest, SamplesMemoryAfterTheFirstFightAndEachQuarter) {
    EXPECT_THAT(MemorySampleFights(200), ElementsAre(1, 50, 100, 150, 200));
    EXPECT_THAT(MemorySampleFights(2), ElementsAre(1, 2));
    EXPECT_THAT(MemorySampleFights(1), ElementsAre(1));
    EXPECT_THAT(MemorySampleFights(0), IsEmpty());
}

TEST(BenchFiguresTest, SumsUpFramesWithTheirNinetyNinthPercentile) {
    SceneMeter meter;
    // 200 frames of 1 to 200 ms, each with a second of the driver's work; and 200 more that were not drawn.
    for (int i = 200; i >= 1; --i) {
        meter.Add({.StepMs = i / 100.0, .DrawCpuMs = i / 10.0, .FrameMs = i * 1.0, .DrawCalls = i % 7}, 1);
        meter.AddUndrawn(1);
    }
    const SceneFigures figures = meter.Figures();
    EXPECT_EQ(figures.Frames, 200);
    EXPECT_DOUBLE_EQ(figures.FrameP99Ms, 198);
    EXPECT_DOUBLE_EQ(figures.StepP99Ms, 1.98);
    EXPECT_DOUBLE_EQ(figures.DrawCpuP99Ms, 19.8);
    EXPECT_DOUBLE_EQ(figures.FrameMaxMs, 200);
    EXPECT_EQ(figures.DrawCallsMax, 6);
    EXPECT_NEAR(figures.Speedup, 1.0 / 60, 1e-6);

    EXPECT_EQ(Spread().Percentile99(), 0);
    // A lone frame, within the buckets, beyond either end or of no time at all, is the percentile as it was measured.
    for (const double milliseconds : {4.0, 0.001, 0.0, 5000.0}) {
        Spread one;
        one.Add(milliseconds);
        EXPECT_EQ(one.Percentile99(), milliseconds);
    }
}

// The meter lives through every fight of the bench's run, whose memory it must not add to, and its percentile is still
// one of the frames', a little above the exact one at most.
TEST(BenchFiguresTest, KeepsNoMoreForManyFramesThanForOne) {
    constexpr int Frames = 300'000;
    const auto play = [](auto&& take) {
        std::mt19937 random(1);
        std::lognormal_distribution<double> milliseconds(0, 1.5);
        for (int frame = 0; frame < Frames; ++frame) take(milliseconds(random));
    };
    SceneMeter meter;
    meter.Add({.StepMs = 1, .DrawCpuMs = 1, .FrameMs = 1}, 0.01);
    const double before = HeapInUseMiB();
    play([&](double milliseconds) { meter.Add({.StepMs = milliseconds}, 0.01); });
    EXPECT_LT(HeapInUseMiB() - before, 0.01);

    std::vector<double> all{1};
    play([&](double milliseconds) { all.push_back(milliseconds); });
    std::ranges::sort(all);
    const double exact = all[static_cast<size_t>(std::ceil(0.99 * (Frames + 1))) - 1];
    const SceneFigures figures = meter.Figures();
    EXPECT_EQ(figures.Frames, Frames + 1);
    EXPECT_TRUE(std::ranges::binary_search(all, figures.StepP99Ms)) << figures.StepP99Ms;
    EXPECT_GE(figures.StepP99Ms, exact);
    EXPECT_LT(figures.StepP99Ms, exact * 1.006);
}

// The driver itself, on a tiny scale. Its bounds are not this test's business, so a run that breaks one passes as long
// as its report says which.
TEST(BenchTest, ReportsSaneFiguresForEachScene) {
    const auto driver = std::filesystem::read_symlink("/proc/self/exe").replace_filename("pelrook-drive");
    const std::string line =
        fmt::format("'{}' --size 270x480 bench --home-frames 5 --fight-frames 20 --fights 2", driver.string());
    FILE* pipe = popen(line.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[4096];
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, read);
    const int status = WEXITSTATUS(pclose(pipe));
    ASSERT_TRUE(status == 0 || status == 2) << output;

    const std::string last = output.substr(output.rfind('\n', output.size() - 2) + 1);
    const nlohmann::json report = nlohmann::json::parse(last, nullptr, false);
    ASSERT_TRUE(report.is_object()) << output;
    EXPECT_EQ(report.at("broken").empty(), status == 0) << last;

    const auto expectSane = [](const nlohmann::json& scene, int frames) {
        if (frames > 0) {
            EXPECT_EQ(scene.at("frames"), frames) << scene;
        }
        EXPECT_GT(scene.at("frames"), 0) << scene;
        EXPECT_GT(scene.at("step_p99_ms"), 0) << scene;
        EXPECT_GT(scene.at("draw_cpu_p99_ms"), 0) << scene;
        EXPECT_GE(scene.at("frame_p99_ms"), scene.at("step_p99_ms")) << scene;
        EXPECT_GE(scene.at("frame_max_ms"), scene.at("frame_p99_ms")) << scene;
        EXPECT_GT(scene.at("draw_calls_max"), 0) << scene;
        EXPECT_GT(scene.at("speedup"), 1) << scene;
    };
    expectSane(report, 20);
    expectSane(report.at("home"), 5);
    expectSane(report.at("fights"), 0);

    EXPECT_GT(report.at("bare_first_frame_s"), 0);
    // Both are on the clock, so a busy machine may slow the bare window's more than the game's: each is only measured.
    EXPECT_GT(report.at("first_frame_s"), 0);
    EXPECT_GT(report.at("bare_rss_peak_mib"), 10);
    EXPECT_GT(report.at("rss_above_bare_mib"), 0);
    EXPECT_EQ(report.at("rss_after_fights_mib").size(), 2);
    EXPECT_LE(report.at("rss_after_fights_mib").at("2"), report.at("rss_peak_mib"));
    EXPECT_EQ(report.at("heap_after_fights_mib").size(), 2);
    EXPECT_GT(report.at("heap_after_fights_mib").at("2"), 1);
    EXPECT_LT(report.at("heap_after_fights_mib").at("2"), report.at("rss_peak_mib"));
    EXPECT_FALSE(report.at("renderer").get<std::string>().empty());
}

}  // namespace
}  // namespace pelrook
