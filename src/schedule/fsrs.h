// SPDX-License-Identifier: MIT
// The memory schedule of one kanji, by FSRS-6 with its 21 default weights:
// how stable the memory is (the days until recall falls to 90 %), how hard
// the kanji is (1 to 10), and when it is next due. Plain numbers in, plain
// numbers out; time counts in whole calendar days.
#pragma once

#include <array>

#include "schedule/rating.h"

namespace tilkana {

inline constexpr std::array<double, 21> kFsrsWeights = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

// The recall the intervals aim at.
inline constexpr double kDesiredRetention = 0.9;

inline constexpr int kMinIntervalDays = 1;
inline constexpr int kMaxIntervalDays = 36'500;
// Stability stays in these bounds, so that every value a file holds is one
// the formulas were made for.
inline constexpr double kMinStability = 0.001;
inline constexpr double kMaxStability = 36'500;
inline constexpr double kMinDifficulty = 1;
inline constexpr double kMaxDifficulty = 10;

struct Card {
  double stability = 0;  // days; 0 while never reviewed
  double difficulty = 0;
  int lastReview = 0;  // calendar day of the last review
  int due = 0;         // calendar day of the next
  bool Scheduled() const { return stability > 0; }
};

// The chance of recall `days` after a review that left `stability`.
double Retrievability(double days, double stability);

// Whole days until the next review, 1 to 36,500.
int NextInterval(double stability);

// The card after a review on `today` rated `rating`. A card never reviewed
// takes its first stability and difficulty from the rating; a card reviewed
// on an earlier day recalls or lapses by how much it had faded; a second
// review on the same day (or a clock set back) follows the same-day rule.
Card Review(const Card& card, Rating rating, int today);

}  // namespace tilkana
