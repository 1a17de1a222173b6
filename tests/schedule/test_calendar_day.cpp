// SPDX-License-Identifier: MIT
// Calendar days from dates and back, across leap days and the years' ends.
#include <gtest/gtest.h>

#include "schedule/calendar_day.h"

namespace tilkana {
namespace {

TEST(CalendarDay, DatesCountFromTheFirstOfJanuary1970AndComeBack) {
  // The numbers from python3's datetime: (date - date(1970, 1, 1)).days.
  const std::pair<const char*, int> known[] = {
      {"1970-01-01", 0},       {"2000-02-29", 11016},  {"2000-03-01", 11017},
      {"2024-02-29", 19782},   {"2026-12-19", 20806},  {"2027-01-03", 20821},
      {"1000-01-01", -354285}, {"9999-12-31", 2932896}};
  for (const auto& [date, day] : known) {
    EXPECT_EQ(DayOfDate(date), day) << date;
    EXPECT_EQ(DateOfDay(day), date);
  }
  EXPECT_EQ(DayOfDate("9999-12-31"), kLastCalendarDay);
  EXPECT_FALSE(DayOfDate(DateOfDay(kLastCalendarDay + 1))) << "five digits";
  // Every day of a few hundred years back and forth.
  for (int day = -1000; day < 150'000; ++day) ASSERT_EQ(DayOfDate(DateOfDay(day)), day);
}

TEST(CalendarDay, TextsThatAreNoDateGiveNothing) {
  for (const char* bad : {"", "2026-1-05", "2026-02-29", "2100-02-29", "2026-04-31", "2026-13-01",
                          "2026-00-10", "2026-01-00", "0999-12-31", "+026-01-01", "2026-01-01 ",
                          "2026/01/01", "２０２６-01-01"})
    EXPECT_FALSE(DayOfDate(bad)) << bad;
}

}  // namespace
}  // namespace tilkana
