// The fixture for tests that need a running engine: a fresh data folder, a virtual clock, and a watched log.
#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace pelrook {

// An error in the log fails the test, unless the test has taken it.
class EngineTest : public testing::Test {
protected:
    static constexpr float FrameSeconds = 1.0f / 60;

    // The clock starts at 2026-01-05 14:00.
    EngineTest();
    ~EngineTest() override;

    void Step(int frames = 1);
    void RunFor(float seconds);

    // False when the time runs out first.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, float maxSeconds = 30);

    // A new engine on the same data folder at the same wall time, with no orderly quit before it.
    void RestartEngine();

    // The lines logged since they were last taken.
    std::vector<std::string> TakeWarnings() { return _log.Take(Log::Level::Warning); }
    std::vector<std::string> TakeErrors() { return _log.Take(Log::Level::Error); }
    std::vector<std::string> TakeInfos() { return _log.Take(Log::Level::Info); }

    const std::filesystem::path DataFolder;

private:
    void StartEngine(DateTime now);

    Log::Capture _log;
    std::optional<Engine> _engine;
};

}  // namespace pelrook
