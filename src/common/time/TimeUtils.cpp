/*
 * Formats durations by their two largest units and builds a wait whose speed can change while it
 * runs.
 */
#include "common/time/TimeUtils.h"

#include <fmt/core.h>

#include "engine/core/Clock.h"
#include "engine/core/Math.h"

namespace pelrook {

std::string Utils::Time::SecondToLongString(float seconds, bool showSeconds) {
    const float totalHours = seconds / 60 / 60;
    const int days = FloorToInt(totalHours / 24);
    const int hours = FloorToInt(totalHours);
    const int minutes = FloorToInt(seconds / 60);

    // Smaller units are cut off, not rounded: 174600 seconds are 48.5 hours and show as "2d".
    if (days > 0) return hours % 24 == 0 ? fmt::format("{}d", days) : fmt::format("{}d {:02}h", days, hours % 24);
    if (hours > 0)
        return minutes % 60 == 0 ? fmt::format("{}h", hours) : fmt::format("{}h {:02}m", hours, minutes % 60);
    // Below a minute the seconds are rounded, so 4.6 shows as "05s", and a negative duration shows
    // as "00s".
    if (minutes <= 0) return fmt::format("{:02}s", std::max(FloorToInt(seconds + 0.5f), 0));
    return showSeconds ? fmt::format("{}m {:02}s", minutes, FloorToInt(seconds) % 60) : fmt::format("{}m", minutes);
}

Wait WaitForSecondsDynamic(float seconds, std::function<float()> timeScale) {
    return Wait([start = Clock::RealTime(), seconds, timeScale = std::move(timeScale)] {
        // The scale applies to the whole wait, not just the rest: if it turns from 1 to 2 after 4
        // of 10 seconds, the wait ends at 5.
        return Clock::RealTime() + Clock::Tolerance >= start + seconds / timeScale();
    });
}

}  // namespace pelrook
