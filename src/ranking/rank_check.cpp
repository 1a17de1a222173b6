// SPDX-License-Identifier: MIT
// Entering a finished round's result into its level's table.
#include "base/form.h"

namespace tilkana {

void TForm1::RankCheck() {
  const int L = Level;
  int r = 0;
  // Stops at the first place the result beats; an equal score with an equal stage does not beat
  // it, so the earlier entry stays above.
  while (r < 5 && !(RankScore[L][r] < Score ||
                    (RankScore[L][r] == Score && RankStage[L][r] < Stage)))
    ++r;
  if (r == 5) return;
  // From the bottom up, so each row is copied down before it is overwritten; the fifth drops out.
  for (int i = 4; i > r; --i) {
    RankScore[L][i] = RankScore[L][i - 1];
    for (int k = 0; k < 3; ++k) RankName[L][i][k] = RankName[L][i - 1][k];
    RankStage[L][i] = RankStage[L][i - 1];
  }
  RankScore[L][r] = Score;
  RankName[L][r][0] = 0;
  RankName[L][r][1] = 28;
  RankName[L][r][2] = 28;
  RankStage[L][r] = Stage;
  EntryRank = r;
  EntryLevel = L;
}

}  // namespace tilkana
