// SPDX-License-Identifier: MIT
// Which lines of a question file a round asks. A file of 25 lines is asked
// whole; a longer one is a bank, and each round draws 25 of its lines,
// leaning towards what the player has missed and away from what the last
// rounds asked.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/answer_history.h"
#include "base/random.h"

namespace tilkana {

// A line with a kanji the player has missed more often than got right comes
// three times as often: misses are what a learner needs to see again.
constexpr double kMissedWeight = 3.0;
// A line with a kanji asked in the last kRecentRounds rounds comes at under a
// third of its weight, so a round does not replay the one before it.
constexpr double kRecentWeight = 0.3;
constexpr int kRecentRounds = 2;

// How likely each line is to be drawn, against 1 for a line the player has
// never been asked. Built once per draw: a line's weight is then four table
// lookups, however long the history.
class LineWeights {
 public:
  explicit LineWeights(const AnswerHistory& history);
  double Of(std::string_view line) const;

 private:
  // Missed and recent marks, by a kanji's two bytes as one number.
  std::vector<uint8_t> marks_;
};

// The indices of the `count` lines a round asks, ascending. With no more than
// `count` lines that is every line in file order and nothing is drawn from
// `rand`; otherwise `count` distinct lines, drawn by weight.
std::vector<int> DrawQuestionLines(const std::vector<std::string>& lines,
                                   const AnswerHistory& history, Random& rand, int count);

}  // namespace tilkana
