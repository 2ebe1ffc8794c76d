#include "engine/platform/FramePacer.h"

#include <algorithm>

namespace pelrook {
namespace {

// Shares of a period. A frame this late is still on time; a little of its delay is written off, so that a display of
// 59.94 Hz never builds up a late frame.
constexpr double Slack = 0.25;
constexpr double WrittenOff = 0.005;

}  // namespace

FramePacer::Frame FramePacer::Next(double now, int framesPerSecond) {
    const double period = 1.0 / framesPerSecond;
    const double due = _lastStart ? *_lastStart + period : now;
    const double delay = now - due;
    if (delay > Slack * period) {
        _lastStart = now;
        return {0, static_cast<float>(period + delay)};
    }
    _lastStart = due + std::clamp(delay, 0.0, WrittenOff * period);
    return {std::max(-delay, 0.0), static_cast<float>(period)};
}

}  // namespace pelrook
