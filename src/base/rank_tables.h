// SPDX-License-Identifier: MIT
// The four levels' tables of their five best results. The entry of level l
// and row r (row 0 the best) sits at [l][r] in all three arrays, which move
// together.
#pragma once

namespace tilkana {

constexpr int kRankLevels = 4;
constexpr int kRankRows = 5;

struct RankTables {
  int RankScore[kRankLevels][kRankRows] = {};
  // Three glyph codes: 0..25 the letters A to Z, 28 the blank, 29 the end mark.
  int RankName[kRankLevels][kRankRows][3] = {};
  // The question reached; 26 = the round was cleared.
  int RankStage[kRankLevels][kRankRows] = {};
  bool operator==(const RankTables&) const = default;
};

}  // namespace tilkana
