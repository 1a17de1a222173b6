// SPDX-License-Identifier: MIT
// Entering a finished round's result into its level's table.
#include "game/form.h"

namespace tilkana {

// Finds the result's place among its level's five rows, by score and then stage, moves the lower
// rows down and notes the slot in Entry. A full tie goes below the older row.
void TForm1::RankCheck() {
  const int L = Round.Level;
  int r = 0;
  while (r < 5 && !(Ranks.RankScore[L][r] < Round.Score ||
                    (Ranks.RankScore[L][r] == Round.Score && Ranks.RankStage[L][r] < Round.Stage)))
    ++r;
  if (r == 5) return;
  // Bottom up, so each row is copied before it is overwritten.
  for (int i = 4; i > r; --i) {
    Ranks.RankScore[L][i] = Ranks.RankScore[L][i - 1];
    for (int k = 0; k < 3; ++k) Ranks.RankName[L][i][k] = Ranks.RankName[L][i - 1][k];
    Ranks.RankStage[L][i] = Ranks.RankStage[L][i - 1];
  }
  Ranks.RankScore[L][r] = Round.Score;
  Ranks.RankName[L][r][0] = 0;
  Ranks.RankName[L][r][1] = 28;
  Ranks.RankName[L][r][2] = 28;
  Ranks.RankStage[L][r] = Round.Stage;
  Entry.EntryRank = r;
  Entry.EntryLevel = L;
}

}  // namespace tilkana
