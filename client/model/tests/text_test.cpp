/*
 * Checks the display and parsing helpers for chip amounts, elapsed times, dates and clock
 * intervals. The tables concentrate on the borders where the output changes form, and on input
 * that has to be refused. Times are passed in explicitly, so no result depends on when the tests
 * run.
 */
#include <gtest/gtest.h>

#include "client/model/text/date_time.hpp"
#include "client/model/text/format_number.hpp"

namespace corvanta {
namespace {

using namespace std::chrono;

TEST(FormatNumber, Table) {
    struct Case {
        double value;
        const char* expected;
    };
    // The unit is chosen before rounding, which explains the rows just below a border: 99999999 is
    // 99.999999 million and rounds to "100M", and 999999999 becomes "1000M" rather than "1B".
    const Case cases[] = {
        {0, "0"},
        {1234, "1,234"},
        {999999, "999,999"},
        {1000000, "1M"},
        {2500000, "2.5M"},
        {1234567, "1.23M"},
        {99999999, "100M"},
        {100000000, "100M"},
        {123456789, "123.5M"},
        {999999999, "1000M"},
        {1500000000, "1.5B"},
        {12345678901, "12.3B"},
        {10000000000, "10B"},
        {-1234, "-1,234"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), c.expected) << c.value;
}

TEST(ElapsedTime, Table) {
    const DateTime now = ParseDateTime("2026-03-10T12:00:00Z");
    struct Case {
        seconds ago;
        const char* expected;
    };
    // Rows sit on both sides of a border: 59 seconds is still "Just now" and 60 is a minute. Parts
    // of a unit are cut off, never rounded up.
    const Case cases[] = {
        {seconds(0), "Just now"},         {seconds(59), "Just now"},
        {seconds(60), "1 minute(s) ago"}, {minutes(59) + seconds(59), "59 minute(s) ago"},
        {hours(1), "1 hour(s) ago"},      {hours(23) + minutes(59), "23 hour(s) ago"},
        {hours(24), "1 day(s) ago"},      {days(6) + hours(23), "6 day(s) ago"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetTimeElapsedString(now - c.ago, now), c.expected) << c.ago.count();
    }
    // A week or older shows the date itself.
    const std::string old = GetTimeElapsedString(now - days(30), now);
    // The date is printed in local time, so its day may vary with the machine's time zone; only
    // the length and the two slashes are compared.
    EXPECT_EQ(old.size(), 10u);
    EXPECT_EQ(old.substr(2, 1) + old.substr(5, 1), "//");
}

TEST(DateParsing, FormsAndZones) {
    const DateTime base = sys_days{year{2026} / March / 1};
    struct Case {
        const char* text;
        DateTime expected;
    };
    // A zone offset is taken away to reach UTC: 10:30 at +02:00 is 08:30, and 10:30 at -0130 is
    // 12:00. The fraction .123 is accepted but dropped.
    const Case cases[] = {
        {"2026-03-01", base},
        {"2026-03-01T10:30:00", base + hours(10) + minutes(30)},
        {"2026-03-01 10:30", base + hours(10) + minutes(30)},
        {"2026-03-01T10:30:00.123Z", base + hours(10) + minutes(30)},
        {"2026-03-01T10:30:00+02:00", base + hours(8) + minutes(30)},
        {"2026-03-01T10:30:00-0130", base + hours(12)},
        {"03/01/2026 10:30:00", base + hours(10) + minutes(30)},
        {"garbage", EarliestDate()},
        {"", EarliestDate()},
        {"2026-02-30", EarliestDate()},
        {"2026-03-01T25:00", EarliestDate()},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseDateTime(c.text), c.expected) << c.text;
}

TEST(DateParsing, ClockDropsWholeDays) {
    EXPECT_EQ(FormatClock(hours(26)), "02:00:00");
    EXPECT_EQ(FormatClock(hours(1) + minutes(2) + seconds(3)), "01:02:03");
    EXPECT_EQ(FormatClock(seconds(0)), "00:00:00");
}

}  // namespace
}  // namespace corvanta
