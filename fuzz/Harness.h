// What every fuzzer shares: the input as text, and a log that keeps what a reader says to itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace pelrook::Fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Takes the text up to the first line feed off the front; all of it when there is none.
inline std::string_view TakeLine(std::string_view& text) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return line;
}

// The readers judge dates against one fixed moment, so that an input found once fails the same way again.
inline void FixTheClock() {
    Clock::SetVirtualTime(DateTime::From(2026, 1, 5, 14, 0, 0), {});
}

// Rejected input is warned of, which is as it should be; the lines are dropped with each input.
class QuietLog {
private:
    Log::Capture _capture;
};

}  // namespace pelrook::Fuzz
