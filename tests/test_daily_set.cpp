// SPDX-License-Identifier: MIT
// Today's set: one date's 25 questions pinned, the same at any hour of the
// date, another set the next day, and sound sets from every shipped bank.
#include "round/daily_set.h"

#include <gtest/gtest.h>

#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "questions/question_source.h"
#include "questions/question_text.h"
#include "schedule/calendar_day.h"

#include "synthetic_bank.h"

namespace tilkana {
namespace {

using testing::Bank;
using testing::Kanji;

std::vector<std::pair<int, int>> Questions(const std::vector<DailyQuestion>& set) {
  std::vector<std::pair<int, int>> out;
  for (const DailyQuestion& q : set) out.emplace_back(q.line, q.answer);
  return out;
}

// The calendar time of a local date and hour.
int64_t LocalTime(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

TEST(DailySet, TheQuestionsOfOneDateArePinnedForEveryMachineAndBuild) {
  // 2027-01-03 at level 0 from a bank of 200 lines of distinct kanji:
  // (line, answer) in the order asked. Only plain 32-bit arithmetic makes
  // them, so a change here is a change of every player's set of that day.
  // The same from this independent calculation (python3):
  //
  //   M = 0xFFFFFFFF
  //   def seed(day, level):
  //     h = (day * 0x9E3779B1 & M) ^ ((level + 1) * 0x85EBCA77 & M)
  //     h ^= h >> 16; h = h * 0x85EBCA6B & M; h ^= h >> 13
  //     h = h * 0xC2B2AE35 & M; h ^= h >> 16
  //     return h
  //   s = seed(20821, 0)  # 2027-01-03
  //   def rand():
  //     global s
  //     s = (s * 214013 + 2531011) & M
  //     return s >> 16 & 0x7FFF
  //   pool, out = list(range(200)), []
  //   while len(out) < 25:
  //     line = pool.pop(((rand() << 15) | rand()) % len(pool))
  //     out.append((line, rand() % 4))  # no kanji repeats: the drawn place
  const std::vector<DailyQuestion> set = DailySet(Bank(200), 0, *DayOfDate("2027-01-03"));
  EXPECT_EQ(Questions(set), (std::vector<std::pair<int, int>>{
                                {49, 1},  {95, 0},  {64, 3},  {72, 2},  {69, 0},
                                {0, 1},   {73, 3},  {58, 3},  {21, 1},  {168, 3},
                                {62, 2},  {184, 2}, {115, 3}, {120, 3}, {110, 3},
                                {159, 1}, {177, 3}, {38, 3},  {50, 1},  {35, 2},
                                {150, 2}, {196, 1}, {87, 2},  {11, 0},  {143, 0}}));
  for (const DailyQuestion& q : set)
    EXPECT_EQ(q.candidates, QuestionCandidates(Bank(200)[q.line])) << "the line's own order";
}

TEST(DailySet, TheSameAtAnyHourOfTheDateAndAnotherTheNextDay) {
  const std::vector<std::string> bank = Bank(461);
  const int early = LocalDay(LocalTime(2027, 1, 3, 0, 5));
  const int late = LocalDay(LocalTime(2027, 1, 3, 23, 55));
  ASSERT_EQ(early, *DayOfDate("2027-01-03"));
  ASSERT_EQ(late, early);
  EXPECT_EQ(Questions(DailySet(bank, 2, early)), Questions(DailySet(bank, 2, late)));
  const int next = LocalDay(LocalTime(2027, 1, 4, 0, 5));
  EXPECT_NE(Questions(DailySet(bank, 2, next)), Questions(DailySet(bank, 2, early)));
  EXPECT_NE(Questions(DailySet(bank, 3, early)), Questions(DailySet(bank, 2, early)))
      << "each level its own set";
  // Neighbouring days share few lines: the seed mixes the day.
  const std::vector<DailyQuestion> a = DailySet(bank, 2, early), b = DailySet(bank, 2, next);
  std::set<int> lines;
  for (const DailyQuestion& q : a) lines.insert(q.line);
  int shared = 0;
  for (const DailyQuestion& q : b) shared += lines.count(q.line);
  EXPECT_LT(shared, 8);
}

TEST(DailySet, EveryShippedBankGivesTwentyFiveLinesAndAnswersOnceEachForAYear) {
  for (int f = 0; f < 4; ++f) {
    const std::vector<std::string> bank = SplitLines(
        ReadQuestionFile(std::string(TILKANA_DATA_DIR) + "data/" + QuestionFileName(f)));
    std::set<int> everLine;
    for (int day = *DayOfDate("2027-01-01"); day < *DayOfDate("2028-01-01"); ++day) {
      const std::vector<DailyQuestion> set = DailySet(bank, f, day);
      ASSERT_EQ(set.size(), 25u);
      std::set<int> lines;
      std::set<std::string> answers;
      for (const DailyQuestion& q : set) {
        ASSERT_TRUE(lines.insert(q.line).second) << "a line twice";
        ASSERT_TRUE(answers.insert(q.candidates[q.answer]).second) << "an answer twice";
        everLine.insert(q.line);
      }
    }
    EXPECT_EQ(everLine.size(), bank.size()) << "a year reaches every line of file " << f;
  }
  // A bank of 25 lines or fewer gives all its lines, in the date's order.
  EXPECT_EQ(DailySet(Bank(10), 0, 0).size(), 10u);
}

}  // namespace
}  // namespace tilkana
