// The backend's clock, as an offset from the device's. Until the backend has told its time, the two agree.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/DateTime.h"

namespace pelrook {

class CloudTime {
public:
    // From the backend's {"time": milliseconds since 1970}; none for any other text.
    static std::optional<CloudTime> FromJson(std::string_view json);

    DateTime UtcNow() const;

private:
    TimeSpan _offset;
};

}  // namespace pelrook
