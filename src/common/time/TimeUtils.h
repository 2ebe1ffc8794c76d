// Durations as timer labels show them, and a wait that can be hurried.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Routine.h"

namespace pelrook {
namespace Utils::Time {

// "1d 01h", "1h 59m", "1m 30s" (or "1m" without seconds), "05s".
std::string SecondToLongString(float seconds, bool showSeconds);

}  // namespace Utils::Time

// Waits this long in real time, divided by a scale that is asked for again at every check. Name the result before
// awaiting it when the function captures anything but `this`.
Wait WaitForSecondsDynamic(float seconds, std::function<float()> timeScale);

}  // namespace pelrook
