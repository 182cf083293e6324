#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace corvanta {

// Calendar instants travel as UTC; local time is only a matter of display.
using DateTime = std::chrono::sys_seconds;

// The earliest representable date, given for a text that does not parse.
DateTime EarliestDate();

// ISO-style "yyyy-MM-dd[( |T)HH:mm[:ss[.fff]]][Z|±HH:mm|±HHmm]" or "MM/dd/yyyy[ HH:mm[:ss]]";
// a text without a zone is UTC. Unparsable text gives EarliestDate().
DateTime ParseDateTime(std::string_view text);

// "Just now", "{n} minute(s) ago", "{n} hour(s) ago", "{n} day(s) ago" or local "dd/MM/yyyy".
std::string GetTimeElapsedString(DateTime date, DateTime now);

// "HH:MM:SS" of an interval: the hours part is 0 to 23, whole days are dropped.
std::string FormatClock(std::chrono::seconds interval);

}  // namespace corvanta
