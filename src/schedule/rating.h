// SPDX-License-Identifier: MIT
// How one answer of the game rates for the schedule.
#pragma once

namespace tilkana {

// FSRS's four grades. The game never gives Easy: a right pick is no proof
// that the kanji came easily.
enum class Rating { Again = 1, Hard = 2, Good = 3, Easy = 4 };

// A wrong pick or the clock running out is Again; a right pick is Good, or
// Hard when more than half of the `tiles` had already snapped home, the
// picture mostly given away.
Rating RateAnswer(bool right, int snapped, int tiles);

}  // namespace tilkana
