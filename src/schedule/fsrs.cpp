// SPDX-License-Identifier: MIT
#include "schedule/fsrs.h"

#include <algorithm>
#include <cmath>

namespace tilkana {

namespace {

// Computes a card's next state from its rating and the day. Review sends a card without stability
// to the first-review values; otherwise the days since the last review choose SameDay, or
// Retrievability followed by Lapse or Recall. The resulting stability is clamped, and NextInterval
// turns it into the due day.
constexpr const std::array<double, 21>& w = kFsrsWeights;

double Decay() { return -w[20]; }
// The factor that puts R at 0.9 when t = S.
double Factor() { return std::pow(0.9, 1 / Decay()) - 1; }

double InitialDifficulty(int g) { return w[4] - std::exp(w[5] * (g - 1)) + 1; }

double ClampDifficulty(double d) { return std::clamp(d, kMinDifficulty, kMaxDifficulty); }
double ClampStability(double s) { return std::clamp(s, kMinStability, kMaxStability); }

double NextDifficulty(double d, int g) {
  const double delta = -w[6] * (g - 3);
  // The nearer d is to 10, the smaller the step: Again at d = 5 adds 6.0388 * 5 / 9, about 3.35.
  const double damped = d + delta * (10 - d) / 9;
  // Mean reversion towards an Easy first review's difficulty, unclamped.
  return ClampDifficulty(w[7] * InitialDifficulty(4) + (1 - w[7]) * damped);
}

double Recall(double s, double d, double r, int g) {
  const double hard = g == 2 ? w[15] : 1.0;
  const double easy = g == 4 ? w[16] : 1.0;
  // Growth shrinks as d or s rises, and is nil at r = 1, where the last exponential becomes 1.
  return s * (1 + std::exp(w[8]) * (11 - d) * std::pow(s, -w[9]) * (std::exp(w[10] * (1 - r)) - 1) *
                      hard * easy);
}

double Lapse(double s, double d, double r) {
  const double fresh =
      w[11] * std::pow(d, -w[12]) * (std::pow(s + 1, w[13]) - 1) * std::exp(w[14] * (1 - r));
  // The cap divides s by about 1.05, so a lapse lowers stability even where the fresh value would
  // be higher.
  return std::min(fresh, s / std::exp(w[17] * w[18]));
}

double SameDay(double s, int g) {
  double increase = std::exp(w[17] * (g - 3 + w[18])) * std::pow(s, -w[19]);
  // As the reference implementations have it: a right answer the same day
  // never makes the memory less stable.
  if (g >= 3) increase = std::max(increase, 1.0);
  return s * increase;
}

}  // namespace

double Retrievability(double days, double stability) {
  return std::pow(1 + Factor() * days / stability, Decay());
}

int NextInterval(double stability) {
  // At a retention of 0.9 the two factors cancel, leaving days equal to stability: 2.3065 rounds
  // to 2.
  const double days = stability / Factor() * (std::pow(kDesiredRetention, 1 / Decay()) - 1);
  if (!(days < kMaxIntervalDays)) return kMaxIntervalDays;  // NaN too
  return std::clamp(static_cast<int>(std::lround(days)), kMinIntervalDays, kMaxIntervalDays);
}

Card Review(const Card& card, Rating rating, int today) {
  const int g = static_cast<int>(rating);
  Card next;
  if (!card.Scheduled()) {
    // Ratings run from 1 to 4 and the first four weights from 0, hence g - 1.
    next.stability = ClampStability(w[g - 1]);
    next.difficulty = ClampDifficulty(InitialDifficulty(g));
    next.lastReview = today;
  } else {
    const double s = card.stability, d = card.difficulty;
    const int elapsed = today - card.lastReview;
    double after = 0;
    if (elapsed < 1) {
      after = SameDay(s, g);
    } else {
      const double r = Retrievability(elapsed, s);
      after = g == 1 ? Lapse(s, d, r) : Recall(s, d, r, g);
    }
    next.stability = ClampStability(after);
    // Takes the old difficulty, as the stability above did.
    next.difficulty = NextDifficulty(d, g);
    // With the clock set back, the later day stays, so lastReview never moves backwards.
    next.lastReview = std::max(today, card.lastReview);
  }
  next.due = next.lastReview + NextInterval(next.stability);
  return next;
}

}  // namespace tilkana
