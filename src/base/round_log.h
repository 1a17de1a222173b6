// SPDX-License-Identifier: MIT
// What one round asked and what the player answered: the review after the
// round shows it, and the progress file learns from it.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tilkana {

struct AskedQuestion {
  // The record's four candidates, as the question file holds them
  // (Shift-JIS), and which of them was hidden.
  std::array<std::string, 4> candidates;
  int answer = 0;
  // The candidate the player chose; -1 when the clock ran out first.
  int picked = -1;
  // How many of the picture's tiles had snapped home when the pick came.
  int snapped = 0;
  int tiles = 0;
  bool Right() const { return picked == answer; }
};

struct RoundLog {
  int level = 0;
  std::vector<AskedQuestion> asked;  // in the order asked
  bool cleared = false;
  int finalScore = 0;  // the bonus included
  int clearBonus = 0;
  int stage = 0;       // the stage reached
};

}  // namespace tilkana
