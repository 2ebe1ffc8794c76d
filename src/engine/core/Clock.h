// The one clock: frame times and the wall clock. Nothing else asks the system what time it is.
#pragma once

#include <optional>

#include "engine/core/DateTime.h"

namespace pelrook::Clock {

inline constexpr float FixedStep = 0.02f;

// A frame that took longer counts as this long, so a hitch does not make things jump.
inline constexpr float LongestFrame = 0.1f;

// Sums of frame times within this of a duration have reached it.
inline constexpr float Tolerance = 1e-5f;

// This frame's length in seconds, with and without the time scale.
float DeltaTime();
float UnscaledDeltaTime();

// Seconds since the start. Both stand still within a frame; real time is neither scaled nor clamped.
double GameTime();
double RealTime();

int FrameCount();

float TimeScale();
void SetTimeScale(float scale);

// Frames a second that the main loop holds; 60 at first.
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);

DateTime Now();
DateTime NowUtc();

// How far local time is ahead of UTC at a UTC instant.
TimeSpan UtcOffsetAt(DateTime utc);

// Replaces the system's wall clock by one that stands at this local time and moves with the frames.
void SetVirtualTime(DateTime local, TimeSpan utcOffset = {});

// Moves the virtual wall clock alone, as time away from the game does.
void SkipVirtualTime(TimeSpan span);

// For the main loop: begins a frame that is this long, and says how many fixed steps fall into it.
int BeginFrame(float seconds);

// Back to frame 0 on the system's wall clock.
void Reset();

}  // namespace pelrook::Clock
