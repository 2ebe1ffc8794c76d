/*
 * Converts between calendar dates, text and a count of ticks from the first day of year 1. Parsing
 * runs a Scanner over the text from front to back and judges the result once at the end, while the
 * date parts are worked out from the ticks on each call. Sums are clamped to the calendar, which
 * keeps the ticks within what Civil can turn into a date.
 */
#include "engine/core/DateTime.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace pelrook {
namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr sys_days FirstDay = std::chrono::year(1) / 1 / 1;
constexpr int64_t LastTick =
    (sys_days(std::chrono::year(10000) / 1 / 1) - FirstDay).count() * TimeSpan::TicksPerDay - 1;

year_month_day Civil(DateTime time) {
    return FirstDay + std::chrono::days(time.Ticks / TimeSpan::TicksPerDay);
}

// Reads fixed-width fields from the front of a text and remembers whether all of them were there.
struct Scanner {
    std::string_view Rest;
    bool Ok = true;

    // Leaves Ok alone, so that callers can try optional parts; After is the one that makes a
    // separator compulsory.
    bool Skip(char c) {
        if (!Rest.starts_with(c)) return false;
        Rest.remove_prefix(1);
        return true;
    }

    bool AtDigit() const { return !Rest.empty() && Rest[0] >= '0' && Rest[0] <= '9'; }

    // A field that is too short or above max clears Ok for good, but scanning goes on, so callers
    // need not check after each field.
    int Number(int digits, int max) {
        int value = 0;
        for (; digits > 0 && AtDigit(); --digits, Rest.remove_prefix(1)) value = value * 10 + (Rest[0] - '0');
        Ok = Ok && digits == 0 && value <= max;
        return value;
    }

    int After(char separator, int max) {
        Ok = Skip(separator) && Ok;
        return Number(2, max);
    }

    TimeSpan TimeOfDay() {
        int seconds = Number(2, 23) * 3600;
        seconds += After(':', 59) * 60;
        if (Skip(':')) seconds += Number(2, 59);
        TimeSpan time = TimeSpan::FromSeconds(seconds);
        if (Skip('.')) {
            // Each digit is worth a tenth of the one before: ".25" adds 2,000,000 and 500,000
            // ticks. From the eighth digit on the unit is 0, so further digits are read but add
            // nothing.
            for (int64_t unit = TimeSpan::TicksPerSecond / 10; AtDigit(); unit /= 10) time.Ticks += Number(1, 9) * unit;
        }
        return time;
    }

    std::optional<TimeSpan> Offset() {
        if (Skip('Z')) return TimeSpan{};
        const int sign = Skip('+') ? 1 : Skip('-') ? -1 : 0;
        // No zone in the text is not an error and stays distinct from "Z", which is an offset of
        // zero.
        if (sign == 0) return std::nullopt;
        // Read in a statement of its own, because the order in which the operands of a sum are
        // evaluated is not fixed.
        const int hours = Number(2, 14);
        return TimeSpan::FromMinutes(sign * (hours * 60 + After(':', 59)));
    }
};

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    if (std::isnan(seconds)) return {};
    const auto limit = static_cast<double>(LastTick);
    return {std::llround(std::clamp(seconds * TicksPerSecond, -limit, limit))};
}

// Does not check that the date exists; Parse does so before it calls this.
DateTime DateTime::From(int year, int month, int day, int hour, int minute, int second) {
    const sys_days date = std::chrono::year(year) / month / day;
    return DateTime{} + TimeSpan{(date - FirstDay).count() * TimeSpan::TicksPerDay} +
           TimeSpan::FromSeconds(hour * 3600 + minute * 60 + second);
}

std::optional<DateTime::Parsed> DateTime::Parse(std::string_view text) {
    Scanner scanner{text};
    const int year = scanner.Number(4, 9999);
    const int month = scanner.After('-', 12);
    const int day = scanner.After('-', 31);
    const TimeSpan time = scanner.Skip('T') || scanner.Skip(' ') ? scanner.TimeOfDay() : TimeSpan{};
    const auto offset = scanner.Offset();
    // The calendar type accepts year 0, which lies before the first tick, so that is ruled out
    // separately; ok() turns down days such as 30 February.
    const bool exists = year > 0 && (std::chrono::year(year) / month / day).ok();
    if (!scanner.Ok || !scanner.Rest.empty() || !exists) return std::nullopt;
    // The time stays as written: "14:00+01:00" gives 14:00 and an offset of one hour, not 13:00.
    return Parsed{From(year, month, day) + time, offset};
}

int DateTime::Year() const {
    return static_cast<int>(Civil(*this).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(Civil(*this).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(Civil(*this).day()));
}

std::string DateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", Year(), Month(), Day(), Hour(), Minute(), Second(),
                       Ticks % TimeSpan::TicksPerSecond);
}

DateTime DateTime::operator+(TimeSpan span) const {
    // Two values of at most the calendar's length add up to well under the 64-bit limit, so spans
    // from FromSeconds cannot overflow before the clamp.
    return {std::clamp<int64_t>(Ticks + span.Ticks, 0, LastTick)};
}

}  // namespace pelrook
