/*
 * Parses server date texts into UTC instants and formats instants and intervals for display.
 * Parsing moves one cursor from left to right through date, optional time and optional zone, each
 * step continuing where the last one stopped. Any failure ends in EarliestDate() instead of an
 * exception, so callers can recognise a bad text by that value. Local time is used only when an
 * old date is printed.
 */
#include "client/model/text/date_time.hpp"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <optional>

namespace corvanta {
namespace {

using namespace std::chrono;

// A small cursor over the date text; every reader fails softly.
struct Cursor {
    // The cursor only views the text, so the characters must outlive it.
    std::string_view text;
    std::size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    // The end reads as '\0', so Take() of an ordinary character simply fails there and needs no
    // bounds check of its own.
    char Peek() const { return AtEnd() ? '\0' : text[pos]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++pos;
        return true;
    }
    // Reads up to max digits and fails when fewer than min were found. Digits already read stay
    // consumed after a failure, so a caller has to give up rather than try another form. The
    // callers ask for nine digits at most, which keeps the value within an int.
    std::optional<int> Digits(std::size_t min, std::size_t max) {
        std::size_t n = 0;
        int value = 0;
        // isdigit() is undefined for negative values, which a plain char may hold for non-ASCII
        // bytes; hence the cast.
        while (n < max && !AtEnd() && std::isdigit(static_cast<unsigned char>(Peek()))) {
            value = value * 10 + (Peek() - '0');
            ++pos;
            ++n;
        }
        if (n < min) return std::nullopt;
        return value;
    }
};

std::optional<seconds> TimeOfDay(Cursor& c) {
    auto h = c.Digits(1, 2);
    if (!h || !c.Take(':')) return std::nullopt;
    auto m = c.Digits(2, 2);
    if (!m) return std::nullopt;
    int s = 0;
    if (c.Take(':')) {
        auto sec = c.Digits(2, 2);
        if (!sec) return std::nullopt;
        s = *sec;
        // Fraction digits must be present after the dot, but their value is discarded because
        // DateTime counts whole seconds.
        if (c.Take('.') && !c.Digits(1, 9)) return std::nullopt;
    }
    if (*h > 23 || *m > 59 || s > 59) return std::nullopt;
    return hours(*h) + minutes(*m) + seconds(s);
}

// Gives the zone's distance from UTC, positive to the east. When no zone mark follows, nothing is
// consumed and the offset is 0; stray characters are then caught by the caller's end check.
std::optional<seconds> ZoneOffset(Cursor& c) {
    if (c.Take('Z') || c.Take('z')) return seconds(0);
    int sign = 0;
    if (c.Take('+'))
        sign = 1;
    else if (c.Take('-'))
        sign = -1;
    else
        return seconds(0);
    auto h = c.Digits(2, 2);
    if (!h) return std::nullopt;
    // The result is ignored because the colon is optional: "+01:30" and "+0130" both give 90
    // minutes.
    c.Take(':');
    auto m = c.Digits(2, 2);
    if (!m || *h > 14 || *m > 59) return std::nullopt;
    return sign * (hours(*h) + minutes(*m));
}

}  // namespace

DateTime EarliestDate() {
    return time_point_cast<seconds>(sys_days{year{1} / January / 1});
}

DateTime ParseDateTime(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    Cursor c{text};
    std::optional<int> y, mo, d;
    // The first number may be a year or a month; the separator after it decides. "2026-" starts
    // year-month-day and "03/" starts month/day/year.
    auto first = c.Digits(1, 4);
    if (!first) return EarliestDate();
    if (c.Take('-')) {
        y = first;
        mo = c.Digits(1, 2);
        if (!c.Take('-')) return EarliestDate();
        d = c.Digits(1, 2);
    } else if (c.Take('/')) {
        mo = first;
        d = c.Digits(1, 2);
        if (!c.Take('/')) return EarliestDate();
        y = c.Digits(4, 4);
    }
    // This also catches a text with neither separator, such as "2026", for which the three parts
    // were never set.
    if (!y || !mo || !d) return EarliestDate();
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)},
                              day{static_cast<unsigned>(*d)}};
    // Ranges are checked here as a whole date, so 2026-02-30 is refused although each number looks
    // plausible alone.
    if (!date.ok()) return EarliestDate();
    seconds time_of_day{0};
    seconds offset{0};
    if (c.Take('T') || c.Take(' ')) {
        auto tod = TimeOfDay(c);
        if (!tod) return EarliestDate();
        time_of_day = *tod;
        c.Take(' ');
        auto zone = ZoneOffset(c);
        if (!zone) return EarliestDate();
        offset = *zone;
    }
    // Leftover characters make the whole text invalid; a correct beginning is not enough.
    if (!c.AtEnd()) return EarliestDate();
    return time_point_cast<seconds>(sys_days{date}) + time_of_day - offset;
}

std::string GetTimeElapsedString(DateTime date, DateTime now) {
    const auto elapsed = now - date;
    // A date later than now gives a negative span, which also lands here and reads "Just now".
    if (elapsed < minutes(1)) return "Just now";
    if (elapsed < hours(1)) {
        return std::to_string(duration_cast<minutes>(elapsed).count()) + " minute(s) ago";
    }
    if (elapsed < hours(24)) {
        return std::to_string(duration_cast<hours>(elapsed).count()) + " hour(s) ago";
    }
    if (elapsed < days(7)) {
        return std::to_string(duration_cast<days>(elapsed).count()) + " day(s) ago";
    }
    const std::time_t t = system_clock::to_time_t(date);
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[48];
    // tm_mon counts from 0 and tm_year from 1900, hence the two additions.
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900);
    return buffer;
}

std::string FormatClock(std::chrono::seconds interval) {
    const auto h = duration_cast<hours>(interval).count() % 24;
    const auto m = duration_cast<minutes>(interval).count() % 60;
    const auto s = interval.count() % 60;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", static_cast<int>(h), static_cast<int>(m),
                  static_cast<int>(s));
    return buffer;
}

}  // namespace corvanta
