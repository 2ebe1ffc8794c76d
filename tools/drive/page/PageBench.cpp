// The benchmark in the page: PelrookDriveBench plays what pelrook-drive bench plays in the game's process, going back
// to the page at each frame that it draws, and reports the page's heaps in place of the resident set. tools/web/bench
// calls it through window.pelrookDriveBench (web/page.js) and sets its figures beside the desktop's.
#include <malloc.h>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "drive/BenchPlay.h"
#include "drive/Verb.h"
#include "drive/page/OnFrames.h"
#include "engine/core/Strings.h"
#include "engine/platform/web/Page.h"

namespace pelrook {
namespace {

constexpr double BytesInMiB = 1024.0 * 1024.0;
constexpr double WasmPageBytes = 65536;

// The page's scripts' heap at each sample of the WebAssembly heap, in MiB.
std::vector<double> scriptHeapSamples;

void ReadCommandLine(const std::string& commandLine, DriverOptions& options, BenchPlan& plan) {
    std::vector<std::string> words = Words(commandLine);
    std::ranges::reverse(words);
    CLI::App app("The page's benchmark", "pelrook-drive bench");
    DeclareDriverOptions(app, options);
    DeclareBenchPlan(app, plan);
    try {
        app.parse(std::move(words));
    } catch (const CLI::ParseError& error) {
        throw DriveError(fmt::format("The benchmark's options: {}", error.what()));
    }
}

std::string ReportOnPage(const BenchReport& report) {
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(ReportJson(report, {}));
    json.erase("broken");
    // The resident set's place holds the heap already.
    json.erase("heap_after_fights_mib");
    nlohmann::ordered_json scriptHeap = nlohmann::ordered_json::object();
    for (size_t sample = 0; sample < report.RssAfterFights.size() && sample < scriptHeapSamples.size(); ++sample) {
        scriptHeap[std::to_string(report.RssAfterFights[sample].Fight)] =
            std::round(scriptHeapSamples[sample] * 10) / 10;
    }
    json["script_heap_after_fights_mib"] = scriptHeap;
    return json.dump();
}

// The figures as a line of JSON, or what went wrong after "error: ".
Piece Bench(std::string commandLine, std::string& result) {
    try {
        DriverOptions options;
        BenchPlan plan;
        ReadCommandLine(commandLine, options, plan);
        scriptHeapSamples.clear();
        BenchReport report;
        co_await MeasureGameCR(std::move(options), plan, std::chrono::steady_clock::now(), report);
        result = ReportOnPage(report);
    } catch (const std::exception& error) {
        result = "error: " + std::string(Trim(error.what()));
    }
}

}  // namespace

double HeapInUseMiB() {
    return static_cast<double>(mallinfo().uordblks) / BytesInMiB;
}

// In the page, the WebAssembly heap in use; the page's scripts' heap is noted beside it.
double ResidentMiB() {
    scriptHeapSamples.push_back(Page::ScriptHeapBytes() / BytesInMiB);
    return HeapInUseMiB();
}

// The WebAssembly memory, which grows to the most that the heap has needed and never gives any back.
double PeakResidentMiB() {
    return static_cast<double>(__builtin_wasm_memory_size(0)) * WasmPageBytes / BytesInMiB;
}

}  // namespace pelrook

extern "C" void PelrookDriveBench(const char* commandLine) {
    pelrook::Page::PlayOnFrames(
        [commandLine = std::string(commandLine)](std::string& result) { return pelrook::Bench(commandLine, result); });
}
