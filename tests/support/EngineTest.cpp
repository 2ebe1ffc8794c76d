/*
 * Runs an engine frame by frame on a temporary folder and a virtual clock, and turns errors left
 * in the log into test failures.
 */
#include "support/EngineTest.h"

#include <cstdlib>

#include "engine/core/Clock.h"
#include "engine/core/Math.h"

namespace pelrook {
namespace {

std::filesystem::path MakeTemporaryFolder() {
    std::string path = std::filesystem::temp_directory_path() / "pelrook-test-XXXXXX";
    if (!mkdtemp(path.data())) throw std::runtime_error("Cannot create " + path);
    return path;
}

}  // namespace

EngineTest::EngineTest() : DataFolder(MakeTemporaryFolder()) {
    StartEngine(DateTime::From(2026, 1, 5, 14));
}

EngineTest::~EngineTest() {
    // The engine ends first, so that errors from its shutdown are still caught and its folder
    // outlives it.
    _engine.reset();
    for (const std::string& error : TakeErrors()) ADD_FAILURE() << "Logged error: " << error;
    std::filesystem::remove_all(DataFolder);
}

void EngineTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) _engine->Step(FrameSeconds);
}

void EngineTest::RunFor(float seconds) {
    Step(RoundToInt(seconds / FrameSeconds));
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, float maxSeconds) {
    // The condition is tested before each frame and once after the last: 30 seconds allow 1800
    // frames and 1801 tests.
    for (int frames = RoundToInt(maxSeconds / FrameSeconds); !condition(); --frames) {
        if (frames == 0) return false;
        Step();
    }
    return true;
}

void EngineTest::RestartEngine() {
    StartEngine(Clock::Now());
}

void EngineTest::StartEngine(DateTime now) {
    _engine.emplace(EngineOptions{.DataFolder = DataFolder, .Seed = 1, .VirtualTime = now});
}

}  // namespace pelrook
