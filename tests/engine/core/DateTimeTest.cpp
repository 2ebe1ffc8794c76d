/*
 * Checks that dates are read strictly from text and that sums stay within the years 1 to 9999.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

namespace pelrook {
namespace {

TEST(DateTime, ReadsIsoTextsAndRefusesImpossibleOnes) {
    const auto parsed = DateTime::Parse("2024-02-29T23:59:58.12345678-03:30");
    ASSERT_TRUE(parsed);
    // The eighth decimal is cut off, not rounded. The time stays as written, with the offset kept
    // beside it.
    EXPECT_EQ(parsed->Time.ToString(), "2024-02-29T23:59:58.1234567");
    EXPECT_EQ(parsed->UtcOffset, TimeSpan::FromHours(-3.5));
    EXPECT_EQ(DateTime::Parse("0001-01-01")->Time, DateTime{});

    for (const char* text : {"", "2023-02-29", "0000-01-01", "2024-1-05", "2024-01-05T24:00:00", "2024-01-05T10:00x"}) {
        EXPECT_FALSE(DateTime::Parse(text)) << text;
    }
}

TEST(DateTime, SumsStopAtTheEndsOfTheCalendar) {
    EXPECT_EQ((DateTime{} + TimeSpan::FromDays(7)).ToString(), "0001-01-08T00:00:00.0000000");
    EXPECT_EQ(DateTime{} - TimeSpan::FromDays(1), DateTime{});
    // The sum stops at the last tick instead of overflowing.
    EXPECT_EQ((DateTime::From(2026, 1, 5) + TimeSpan::FromDays(1e30)).ToString(), "9999-12-31T23:59:59.9999999");
}

}  // namespace
}  // namespace pelrook
