// SPDX-License-Identifier: MIT
// The round in play: its level and counters, the question records, the tiles.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tilkana {

// One question record: four candidates (two Shift-JIS bytes each), and
// whether the round has asked it yet.
struct MDATA {
  std::array<std::string, 4> Moji;
  int Used = 0;
  // The candidate the memory schedule chose as the answer, which the
  // question moves to the place it draws; -1: the drawn place's own.
  int Answer = -1;
  // 1: the schedule chose the record for this round, and the round asks
  // such records before any other.
  int Chosen = 0;
};

// The tiles a level cuts the kanji into: 3×3, 4×4, 5×5 and 10×10.
inline constexpr int kTilesByLevel[4] = {9, 16, 25, 100};

struct RoundState {
  int Level = 0;
  int Stage = 0;
  int Score = 0;
  int TimeLeft = 0;
  // Level N plays files 0 to N, 25 records each.
  std::array<MDATA, 100> ToiTable{};
  int ToiCount = 0;
  int ToiIndex = 0;
  int AnswerPos = 0;
  int TileCount = 0;  // kTilesByLevel[Level]
  std::array<int, 100> TilePos{};
  std::array<int, 100> TileFixed{};
  int FixedCount = 0;
  // When the next tile snaps home, and which half of the second it is.
  uint32_t NextTick = 0;
  int TickPhase = 0;
};

}  // namespace tilkana
