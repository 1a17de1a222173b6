// SPDX-License-Identifier: MIT
// Drawing a round's 25 lines from a bank: a plain file asked whole, a bank
// drawn evenly, and a player's misses and last rounds tilting the draw.
#include "round/question_draw.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "synthetic_bank.h"

namespace tilkana {
namespace {

using testing::Bank;
using testing::Kanji;

// The second kanji of line i, as the player's history knows it.
KanjiProgress& Progress(AnswerHistory& h, int line) { return h.kanji[Kanji(4 * line + 1)]; }

// How often each line was drawn over `rounds` rounds of 25.
std::vector<int> Counts(const std::vector<std::string>& bank, const AnswerHistory& h, int rounds) {
  Random rand;
  rand.Seed(20261219);
  std::vector<int> counts(bank.size());
  for (int r = 0; r < rounds; ++r) {
    const std::vector<int> drawn = DrawQuestionLines(bank, h, rand, 25);
    EXPECT_EQ(drawn.size(), 25u);
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 25u) << "round " << r;
    EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end()));
    for (int i : drawn) ++counts[i];
  }
  return counts;
}

double Mean(const std::vector<int>& counts, int from, int to) {
  double sum = 0;
  for (int i = from; i < to; ++i) sum += counts[i];
  return sum / (to - from);
}

constexpr int kRounds = 10000;

TEST(QuestionDraw, AFileOfAtMostTwentyFiveLinesIsAskedInOrderWithoutADraw) {
  AnswerHistory h;
  h.rounds = 3;
  Progress(h, 4) = {5, 0, 5, "2026-12-18", 3, {}};  // missed and recent: no matter
  for (int n : {0, 1, 10, 24, 25}) {
    Random rand, untouched;
    rand.Seed(7);
    untouched.Seed(7);
    const std::vector<int> drawn = DrawQuestionLines(Bank(n), h, rand, 25);
    ASSERT_EQ(drawn.size(), static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) EXPECT_EQ(drawn[i], i);
    EXPECT_EQ(rand.Next(), untouched.Next()) << n << " lines drew from the generator";
  }
}

TEST(QuestionDraw, WithoutProgressEveryLineOfTheBankIsEquallyLikely) {
  for (int n : {26, 100}) {
    const std::vector<int> counts = Counts(Bank(n), {}, kRounds);
    const double expected = kRounds * 25.0 / n;
    for (int i = 0; i < n; ++i)
      EXPECT_NEAR(counts[i], expected, 0.08 * expected) << "line " << i << " of " << n;
  }
}

TEST(QuestionDraw, MissedLinesComeMoreThanTwiceAsOftenAndLastRoundsLess) {
  AnswerHistory h;
  h.rounds = 40;
  // 0-9 missed long ago; 10-19 asked in the last round, 20-29 in the one
  // before, 30-39 three rounds back; 40-49 right as often as wrong; 50-59
  // missed in the last round; 60-199 never asked.
  for (int i = 0; i < 60; ++i) {
    KanjiProgress& p = Progress(h, i);
    p.asked = 4;
    p.right = i < 10 || i >= 50 ? 1 : (i >= 40 ? 2 : 4);
    p.wrong = 4 - p.right;
    p.lastRound = i < 10 ? 5 : i < 20 ? 40 : i < 30 ? 39 : i < 40 ? 37 : i < 50 ? 10 : 40;
  }
  const std::vector<int> counts = Counts(Bank(200), h, kRounds);
  const double fresh = Mean(counts, 60, 200);
  EXPECT_GE(Mean(counts, 0, 10), 2 * fresh) << "missed";
  EXPECT_LE(Mean(counts, 10, 20), 0.5 * fresh) << "last round";
  EXPECT_LE(Mean(counts, 20, 30), 0.5 * fresh) << "the round before";
  EXPECT_NEAR(Mean(counts, 30, 40), fresh, 0.1 * fresh) << "three rounds back counts as fresh";
  EXPECT_NEAR(Mean(counts, 40, 50), fresh, 0.1 * fresh) << "as often right as wrong is no miss";
  EXPECT_LT(Mean(counts, 50, 60), Mean(counts, 0, 10)) << "a miss of the last round waits";
  EXPECT_GT(Mean(counts, 50, 60), Mean(counts, 10, 20)) << "but comes before a recent right one";
}

TEST(QuestionDraw, ALineWeighsByItsWorstAndMostRecentKanji) {
  AnswerHistory h;
  h.rounds = 9;
  std::vector<std::string> bank = Bank(4);
  h.kanji[Kanji(0)] = {3, 0, 3, "", 1, {}};   // line 0: one kanji missed
  h.kanji[Kanji(3)] = {3, 3, 0, "", 1, {}};   // and one known well: still missed
  h.kanji[Kanji(5)] = {1, 1, 0, "", 9, {}};   // line 1: asked in the last round
  h.kanji[Kanji(8)] = {2, 0, 2, "", 8, {}};   // line 2: missed in the round before
  // Keys no candidate can be: an empty one, one byte, three.
  h.kanji[""] = {9, 0, 9, "", 9, {}};
  h.kanji[Kanji(12).substr(0, 1)] = {9, 0, 9, "", 9, {}};
  h.kanji[Kanji(12) + "x"] = {9, 0, 9, "", 9, {}};
  const LineWeights w(h);
  EXPECT_DOUBLE_EQ(w.Of(bank[0]), kMissedWeight);
  EXPECT_DOUBLE_EQ(w.Of(bank[1]), kRecentWeight);
  EXPECT_DOUBLE_EQ(w.Of(bank[2]), kMissedWeight * kRecentWeight);
  EXPECT_DOUBLE_EQ(w.Of(bank[3]), 1.0);
  // Only the four candidates count: not a fifth, nor a lone last byte.
  EXPECT_DOUBLE_EQ(w.Of(Kanji(20) + Kanji(21) + Kanji(22) + Kanji(23) + Kanji(0)), 1.0);
  EXPECT_DOUBLE_EQ(w.Of(Kanji(20) + Kanji(21) + Kanji(5).substr(0, 1)), 1.0);
  EXPECT_DOUBLE_EQ(w.Of(""), 1.0);
  EXPECT_DOUBLE_EQ(w.Of(Kanji(12)), 1.0);
}

TEST(QuestionDraw, TheSameSeedGivesTheSameRoundAndAnotherSeedAnother) {
  const std::vector<std::string> bank = Bank(2000);
  Random a, b, c;
  a.Seed(1);
  b.Seed(1);
  c.Seed(2);
  const std::vector<int> first = DrawQuestionLines(bank, {}, a, 25);
  EXPECT_EQ(first, DrawQuestionLines(bank, {}, b, 25));
  EXPECT_NE(first, DrawQuestionLines(bank, {}, c, 25));
  EXPECT_NE(first, DrawQuestionLines(bank, {}, a, 25)) << "the next round is another draw";
  EXPECT_LT(first.back(), 2000);
  EXPECT_GT(first.back(), 1000) << "the whole bank is reachable";
}

}  // namespace
}  // namespace tilkana
