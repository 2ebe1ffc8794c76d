// Calendar time as a wall clock shows it: no zone, no daylight saving, years 1 to 9999 in ticks of 100 ns.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelrook {

struct TimeSpan {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = TicksPerSecond * 86'400;

    int64_t Ticks = 0;

    // These saturate at the length of the calendar.
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60); }
    static TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600); }
    static TimeSpan FromDays(double days) { return FromSeconds(days * 86'400); }

    double TotalSeconds() const { return static_cast<double>(Ticks) / TicksPerSecond; }
    double TotalMinutes() const { return TotalSeconds() / 60; }
    double TotalHours() const { return TotalSeconds() / 3600; }
    double TotalDays() const { return TotalSeconds() / 86'400; }

    TimeSpan operator+(TimeSpan other) const { return {Ticks + other.Ticks}; }
    TimeSpan operator-(TimeSpan other) const { return {Ticks - other.Ticks}; }
    auto operator<=>(const TimeSpan&) const = default;
};

// The default value, the first instant of year 1, stands for an unset date.
struct DateTime {
    struct Parsed;

    int64_t Ticks = 0;

    static DateTime From(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // ISO 8601: "2026-01-05", optionally "T14:00:00", a fraction of a second, and "Z" or "+01:00".
    static std::optional<Parsed> Parse(std::string_view text);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return SecondOfDay() / 3600; }
    int Minute() const { return SecondOfDay() / 60 % 60; }
    int Second() const { return SecondOfDay() % 60; }

    TimeSpan TimeOfDay() const { return {Ticks % TimeSpan::TicksPerDay}; }

    // The midnight that began this day.
    DateTime Date() const { return {Ticks - TimeOfDay().Ticks}; }

    // "2026-01-05T14:00:00.0000000"
    std::string ToString() const;

    // Sums stop at the ends of the calendar.
    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + TimeSpan{-span.Ticks}; }
    TimeSpan operator-(DateTime other) const { return {Ticks - other.Ticks}; }
    auto operator<=>(const DateTime&) const = default;

private:
    int SecondOfDay() const { return static_cast<int>(TimeOfDay().Ticks / TimeSpan::TicksPerSecond); }
};

struct DateTime::Parsed {
    DateTime Time;
    std::optional<TimeSpan> UtcOffset;
};

}  // namespace pelrook
