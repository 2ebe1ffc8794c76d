/*
 * Turns the backend's time into a fixed offset from the device's clock, which UtcNow adds back at
 * each call.
 */
#include "common/time/CloudTime.h"

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"

namespace pelrook {

std::optional<CloudTime> CloudTime::FromJson(std::string_view json) {
    const auto answer = JsonDepth::ParseOrDiscarded<nlohmann::json>(json);
    const auto milliseconds = answer.find("time");
    // A negative, fractional or quoted time is refused here, as is an answer without the field.
    if (milliseconds == answer.end() || !milliseconds->is_number_unsigned()) return std::nullopt;
    if (*milliseconds == 0) Log::Warning("Time validation failed!! Server return 0 as the current time");
    CloudTime time;
    // If the backend is five seconds ahead of the device, the offset is plus five seconds.
    time._offset =
        DateTime::From(1970, 1, 1) + TimeSpan::FromSeconds(milliseconds->get<double>() / 1000) - Clock::NowUtc();
    return time;
}

DateTime CloudTime::UtcNow() const {
    return Clock::NowUtc() + _offset;
}

}  // namespace pelrook
