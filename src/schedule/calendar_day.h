// SPDX-License-Identifier: MIT
// Calendar days as plain numbers: day 0 is 1970-01-01, and a date's number
// is the same on every machine and in every time zone, as the date itself
// is already the player's local one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tilkana {

// 9999-12-31: the last day a date of four-digit years can name.
inline constexpr int kLastCalendarDay = 2'932'896;

// The day of a date written YYYY-MM-DD (years 1000 to 9999), or nothing for
// a text that is no such date (2026-02-30, 2026-1-05, a sign, a space).
std::optional<int> DayOfDate(std::string_view date);

// YYYY-MM-DD of a day; DayOfDate gives it back for years 1000 to 9999.
std::string DateOfDay(int day);

// The day the calendar time falls on by the local clock; day 0 for a year
// of other than four digits, as the progress file dates it.
int LocalDay(int64_t calendarTime);

}  // namespace tilkana
