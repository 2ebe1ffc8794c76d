/*
 * Frame times live in one shared state that BeginFrame moves on, so readers between two calls see
 * the same numbers. The wall clock has two sources: the system, or, after SetVirtualTime, a stored
 * UTC instant that BeginFrame carries forward. Reset drops that instant along with the time scale
 * and frame rate.
 */
#include "engine/core/Clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace pelrook::Clock {
namespace {

struct State {
    float Delta = 0;
    float UnscaledDelta = 0;
    float Scale = 1;
    float UnsteppedTime = 0;
    double Game = 0;
    double Real = 0;
    int Frame = 0;
    int FrameRate = 60;
    std::optional<DateTime> VirtualUtc;
    TimeSpan VirtualOffset;
} state;

DateTime UnixEpoch() {
    return DateTime::From(1970, 1, 1);
}

}  // namespace

float DeltaTime() {
    return state.Delta;
}
float UnscaledDeltaTime() {
    return state.UnscaledDelta;
}
double GameTime() {
    return state.Game;
}
double RealTime() {
    return state.Real;
}
int FrameCount() {
    return state.Frame;
}
float TimeScale() {
    return state.Scale;
}
void SetTimeScale(float scale) {
    state.Scale = std::max(scale, 0.0f);
}
int TargetFrameRate() {
    return state.FrameRate;
}
void SetTargetFrameRate(int framesPerSecond) {
    state.FrameRate = std::max(framesPerSecond, 1);
}

// Reads the instant once, so the offset added is the one in force at that same instant.
DateTime Now() {
    const DateTime utc = NowUtc();
    return utc + UtcOffsetAt(utc);
}

DateTime NowUtc() {
    if (state.VirtualUtc) return *state.VirtualUtc;
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return UnixEpoch() + TimeSpan{std::chrono::duration_cast<Ticks>(sinceEpoch).count()};
}

TimeSpan UtcOffsetAt(DateTime utc) {
    if (state.VirtualUtc) return state.VirtualOffset;
    const std::time_t seconds = (utc - UnixEpoch()).Ticks / TimeSpan::TicksPerSecond;
    std::tm local{};
    return localtime_r(&seconds, &local) ? TimeSpan{local.tm_gmtoff * TimeSpan::TicksPerSecond} : TimeSpan{};
}

void SetVirtualTime(DateTime local, TimeSpan utcOffset) {
    state.VirtualUtc = local - utcOffset;
    state.VirtualOffset = utcOffset;
}

void SkipVirtualTime(TimeSpan span) {
    if (state.VirtualUtc) state.VirtualUtc = *state.VirtualUtc + span;
}

int BeginFrame(float seconds) {
    ++state.Frame;
    // A frame of 0.25 s gives a delta of 0.1 at scale 1, while real time and the virtual clock
    // still move by 0.25.
    state.UnscaledDelta = std::min(seconds, LongestFrame);
    state.Delta = state.UnscaledDelta * state.Scale;
    state.Game += state.Delta;
    state.Real += seconds;
    SkipVirtualTime(TimeSpan::FromSeconds(seconds));

    state.UnsteppedTime += state.Delta;
    // What is left over waits for the next frame: at 0.05 s a frame, 2 steps run and 0.01 stays,
    // then 3 run. Without the tolerance, a sum rounded to just under 0.06 would give only 2.
    const int steps = static_cast<int>((state.UnsteppedTime + Tolerance) / FixedStep);
    state.UnsteppedTime -= static_cast<float>(steps) * FixedStep;
    return steps;
}

void Reset() {
    state = {};
}

}  // namespace pelrook::Clock
