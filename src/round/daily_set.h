// SPDX-License-Identifier: MIT
// Today's set: the same 25 questions for every player on a date, drawn from
// a level's shipped bank by the game's own generator seeded from the date
// and the level alone, so that no personal history, hour, machine or build
// changes it.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tilkana {

struct DailyQuestion {
  int line = 0;                           // of the bank
  std::array<std::string, 4> candidates;  // in the line's own order
  int answer = 0;                         // which candidate is the answer
};

// The seed of a date's set: the calendar day and the level mixed, so that
// neighbouring days start the generator far apart.
unsigned DailySeed(int day, int level);

// The date's questions in the order asked: 25 distinct lines (every line
// of a bank of fewer), each answer a kanji not yet an answer in the set
// wherever the line has one.
std::vector<DailyQuestion> DailySet(const std::vector<std::string>& bank, int level, int day);

}  // namespace tilkana
