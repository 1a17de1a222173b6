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

}  // namespace tilkana
