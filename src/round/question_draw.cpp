// SPDX-License-Identifier: MIT
#include "round/question_draw.h"

#include <algorithm>

#include "questions/question_text.h"

namespace tilkana {

namespace {

constexpr uint8_t kMissed = 1;
constexpr uint8_t kRecent = 2;

// The two bytes of a double-byte character as one number.
size_t Code(std::string_view kanji) {
  return static_cast<size_t>(static_cast<uint8_t>(kanji[0])) << 8 | static_cast<uint8_t>(kanji[1]);
}

}  // namespace

LineWeights::LineWeights(const AnswerHistory& history) : marks_(1 << 16) {
  for (const auto& [kanji, p] : history.kanji) {
    if (kanji.size() != 2) continue;  // no candidate of a line is anything else
    uint8_t& mark = marks_[Code(kanji)];
    if (p.wrong > p.right) mark |= kMissed;
    // lastRound is the count of rounds once that round was recorded, so the
    // last round is 0 rounds back.
    if (p.asked > 0 && history.rounds - p.lastRound < kRecentRounds) mark |= kRecent;
  }
}

double LineWeights::Of(std::string_view line) const {
  uint8_t mark = 0;
  for (size_t at = 0; at + 1 < line.size() && at < kQuestionBytes; at += 2)
    mark |= marks_[Code(line.substr(at, 2))];
  return (mark & kMissed ? kMissedWeight : 1.0) * (mark & kRecent ? kRecentWeight : 1.0);
}

std::vector<int> DrawQuestionLines(const std::vector<std::string>& lines,
                                   const AnswerHistory& history, Random& rand, int count) {
  const int n = static_cast<int>(lines.size());
  std::vector<int> chosen;
  if (n <= count) {
    for (int i = 0; i < n; ++i) chosen.push_back(i);
    return chosen;
  }
  std::vector<double> weight(lines.size());
  double total = 0;
  const LineWeights weights(history);
  for (int i = 0; i < n; ++i) total += weight[i] = weights.Of(lines[i]);
  // One line at a time, each by its weight among those not yet drawn.
  for (int k = 0; k < count; ++k) {
    const double target = UnitDraw(rand) * total;
    double sum = 0;
    int pick = -1;
    for (int i = 0; i < n; ++i) {
      if (weight[i] == 0) continue;
      pick = i;  // rounding can leave target past the last sum: take the last line left
      sum += weight[i];
      if (target < sum) break;
    }
    total -= weight[pick];
    weight[pick] = 0;
    chosen.push_back(pick);
  }
  std::sort(chosen.begin(), chosen.end());
  return chosen;
}

}  // namespace tilkana
