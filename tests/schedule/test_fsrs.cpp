// SPDX-License-Identifier: MIT
// The memory schedule against published vectors and our own, its clamps,
// and the rating of an answer.
//
// Our own vectors (Hard, the same-day rule) come from this independent
// calculation, run with python3:
//
//   import math
//   w = [0.212, 1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001, 1.8722,
//        0.1666, 0.796, 1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425,
//        0.0912, 0.0658, 0.1542]
//   F = 0.9 ** (-1 / w[20]) - 1
//   R = lambda t, S: (1 + F * t / S) ** -w[20]
//   ivl = lambda S: min(max(round(S), 1), 36500)   # S/F*(0.9^(-1/w20)-1) = S
//   D0 = lambda G: w[4] - math.exp(w[5] * (G - 1)) + 1
//   cD = lambda d: min(max(d, 1), 10)
//   nD = lambda D, G: cD(w[7] * D0(4) + (1 - w[7]) * (D - w[6] * (G - 3) * (10 - D) / 9))
//   def step(c, G, t):
//     if c is None: return (w[G - 1], cD(D0(G)))
//     S, D = c
//     if t < 1:
//       inc = math.exp(w[17] * (G - 3 + w[18])) * S ** -w[19]
//       S2 = S * (max(inc, 1) if G >= 3 else inc)
//     elif G == 1:
//       S2 = min(w[11] * D ** -w[12] * ((S + 1) ** w[13] - 1) * math.exp(w[14] * (1 - R(t, S))),
//                S / math.exp(w[17] * w[18]))
//     else:
//       S2 = S * (1 + math.exp(w[8]) * (11 - D) * S ** -w[9] *
//                 (math.exp(w[10] * (1 - R(t, S))) - 1) * (w[15] if G == 2 else 1))
//     return (min(max(S2, 0.001), 36500), nD(D, G))
#include <gtest/gtest.h>

#include <vector>

#include "schedule/fsrs.h"
#include "schedule/rating.h"

namespace tilkana {
namespace {

struct Expected {
  double stability, difficulty;
  int interval;
};

struct ReviewCase {
  const char* name;
  std::vector<Rating> ratings;
  // Days after the review before to review on; empty: each on its due day.
  std::vector<int> gaps;
  std::vector<Expected> after;
};
void PrintTo(const ReviewCase& c, std::ostream* os) { *os << c.name; }

class FsrsVector : public ::testing::TestWithParam<ReviewCase> {};

TEST_P(FsrsVector, EachReviewGivesTheStabilityDifficultyAndInterval) {
  const ReviewCase& c = GetParam();
  Card card;
  int day = 20806;  // 2026-12-19: any day will do
  for (size_t i = 0; i < c.ratings.size(); ++i) {
    if (i > 0) day = c.gaps.empty() ? card.due : card.lastReview + c.gaps[i];
    card = Review(card, c.ratings[i], day);
    const Expected& e = c.after[i];
    EXPECT_NEAR(card.stability, e.stability, 5e-5) << "review " << i + 1;
    EXPECT_NEAR(card.difficulty, e.difficulty, 5e-5) << "review " << i + 1;
    EXPECT_EQ(card.lastReview, day);
    EXPECT_EQ(card.due - card.lastReview, e.interval) << "review " << i + 1;
  }
}

constexpr Rating A = Rating::Again, H = Rating::Hard, G = Rating::Good;

INSTANTIATE_TEST_SUITE_P(
    Vectors, FsrsVector,
    ::testing::Values(
        // Published with the default weights.
        ReviewCase{"GoodFiveTimes",
                   {G, G, G, G, G},
                   {},
                   {{2.3065, 2.1181, 2},
                    {10.9643, 2.1112, 11},
                    {46.2802, 2.1043, 46},
                    {162.8622, 2.0975, 163},
                    {497.4472, 2.0906, 497}}},
        ReviewCase{"AgainGoodGoodAgainGood",
                   {A, G, G, A, G},
                   {},
                   {{0.2120, 6.4133, 1},
                    {1.8868, 6.4021, 2},
                    {6.2692, 6.3909, 6},
                    {1.0634, 8.7990, 1},
                    {2.2575, 8.7854, 2}}},
        // Ours, from the calculation above.
        ReviewCase{"HardFourTimes",
                   {H, H, H, H},
                   {},
                   {{1.2931, 5.1122, 1}, {3.2494, 6.7405, 3}, {6.7283, 7.8214, 7},
                    {11.9164, 8.5390, 12}}},
        ReviewCase{"GoodHardGood",
                   {G, H, G},
                   {},
                   {{2.3065, 2.1181, 2}, {7.5133, 4.7529, 8}, {26.4079, 4.7433, 26}}},
        ReviewCase{"GoodThenAgainGoodHardTheSameDay",
                   {G, A, G, H},
                   {0, 0, 0, 0},
                   {{2.3065, 2.1181, 2},
                    {0.7751, 7.3945, 1},
                    {0.8282, 7.3823, 1},
                    {0.5121, 8.2475, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Fsrs, TheSameDayRuleNeverLowersAStableMemoryOnARightAnswer) {
  const Card card{10.0, 5.0, 100, 110};
  // e^(w17(G-3+w18))·S^-w19 is 0.903 for Good at S = 10: held at 1.
  const Card good = Review(card, G, 100);
  EXPECT_DOUBLE_EQ(good.stability, 10.0);
  EXPECT_NEAR(good.difficulty, 4.9902, 5e-5);
  EXPECT_EQ(good.due, 110);
  EXPECT_NEAR(Review(card, H, 100).stability, 5.2491, 5e-5);
  EXPECT_NEAR(Review(card, A, 100).stability, 3.0512, 5e-5);
  // A clock set back counts as the same day, and the review day stays.
  const Card back = Review(card, G, 95);
  EXPECT_DOUBLE_EQ(back.stability, 10.0);
  EXPECT_EQ(back.lastReview, 100);
}

TEST(Fsrs, RetrievabilityIsNinetyPercentAfterTheStabilitysDays) {
  EXPECT_DOUBLE_EQ(Retrievability(0, 5), 1.0);
  EXPECT_NEAR(Retrievability(5, 5), 0.9, 1e-12);
  EXPECT_NEAR(Retrievability(10, 5), 0.845885, 1e-6);
  EXPECT_GT(Retrievability(1, 5), Retrievability(2, 5));
}

TEST(Fsrs, IntervalsStayWithinADayAndAHundredYears) {
  EXPECT_EQ(NextInterval(0.001), 1);
  EXPECT_EQ(NextInterval(0.49), 1);
  EXPECT_EQ(NextInterval(1.6), 2);
  EXPECT_EQ(NextInterval(36'499.6), 36'500);
  EXPECT_EQ(NextInterval(1e9), 36'500);

  // Stability and difficulty keep their bounds over any run of ratings.
  Card easy, again;
  for (int i = 0; i < 40; ++i) {
    easy = Review(easy, Rating::Easy, easy.Scheduled() ? easy.due : 0);
    again = Review(again, A, again.Scheduled() ? again.due : 0);
  }
  EXPECT_DOUBLE_EQ(easy.stability, kMaxStability);
  EXPECT_DOUBLE_EQ(easy.difficulty, kMinDifficulty);
  EXPECT_EQ(easy.due - easy.lastReview, 36'500);
  EXPECT_GE(again.stability, kMinStability);
  EXPECT_LE(again.difficulty, kMaxDifficulty);
  EXPECT_GT(again.difficulty, 9.9);
  EXPECT_EQ(again.due - again.lastReview, 1);
  // An Easy first review's difficulty, below 1 by the formula, is held at 1.
  EXPECT_DOUBLE_EQ(Review(Card{}, Rating::Easy, 0).difficulty, 1.0);
}

TEST(Rating, AWrongPickOrTimeOutIsAgainARightOneGoodOrHardOnceMostTilesShow) {
  struct Case {
    bool right;
    int snapped, tiles;
    Rating rating;
  };
  for (const Case& c : {Case{false, 0, 9, A}, Case{false, 9, 9, A}, Case{true, 0, 9, G},
                        Case{true, 4, 9, G}, Case{true, 5, 9, H}, Case{true, 8, 16, G},
                        Case{true, 9, 16, H}, Case{true, 100, 100, H}, Case{true, 50, 100, G}})
    EXPECT_EQ(RateAnswer(c.right, c.snapped, c.tiles), c.rating)
        << c.right << " " << c.snapped << "/" << c.tiles;
}

}  // namespace
}  // namespace tilkana
