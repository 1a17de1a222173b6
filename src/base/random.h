// SPDX-License-Identifier: MIT
// The game's pseudo-random generator: values 0 to 32767, seeded once.
#pragma once

#include <cstdint>

namespace tilkana {

class Random {
 public:
  void Seed(uint32_t seed) { state_ = seed; }
  // The classic linear congruential rand(): the same sequence on every machine.
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }

 private:
  uint32_t state_ = 1;
};

// A number in [0, 1) from two draws: one 15-bit draw would leave lines of a
// 2,000-line bank only 16 steps of resolution each.
inline double UnitDraw(Random& rand) {
  const int high = rand.Next();
  const int low = rand.Next();
  return static_cast<double>((high << 15) | low) / static_cast<double>(1 << 30);
}

}  // namespace tilkana
