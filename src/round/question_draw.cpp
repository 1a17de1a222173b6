// SPDX-License-Identifier: MIT
#include "round/question_draw.h"

#include <algorithm>

#include "base/question_text.h"

namespace tilkana {

namespace {

// A number in [0, 1) from two draws: one 15-bit draw would leave lines of a
// 2,000-line bank only 16 steps of resolution each.
double Unit(Random& rand) {
  const int high = rand.Next();
  const int low = rand.Next();
  return static_cast<double>((high << 15) | low) / static_cast<double>(1 << 30);
}

}  // namespace

double LineWeight(const std::string& line, const AnswerHistory& history) {
  bool missed = false;
  bool recent = false;
  for (const std::string& kanji : QuestionCandidates(line)) {
    const auto it = history.kanji.find(kanji);
    if (kanji.empty() || it == history.kanji.end()) continue;
    const KanjiProgress& p = it->second;
    missed = missed || p.wrong > p.right;
    // lastRound is the count of rounds once that round was recorded, so the
    // last round is 0 rounds back.
    recent = recent || (p.asked > 0 && history.rounds - p.lastRound < kRecentRounds);
  }
  return (missed ? kMissedWeight : 1.0) * (recent ? kRecentWeight : 1.0);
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
  for (int i = 0; i < n; ++i) total += weight[i] = LineWeight(lines[i], history);
  // One line at a time, each by its weight among those not yet drawn.
  for (int k = 0; k < count; ++k) {
    const double target = Unit(rand) * total;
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
