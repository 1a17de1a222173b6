// SPDX-License-Identifier: MIT
#include "schedule/rating.h"

namespace tilkana {

// Grades an answer by doubling `snapped`: of 25 tiles, 13 is Hard, 12 Good.
Rating RateAnswer(bool right, int snapped, int tiles) {
  if (!right) return Rating::Again;
  return 2 * static_cast<long long>(snapped) > tiles ? Rating::Hard : Rating::Good;
}

}  // namespace tilkana
