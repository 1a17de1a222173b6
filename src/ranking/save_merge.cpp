// SPDX-License-Identifier: MIT
#include "ranking/save_merge.h"

#include <array>
#include <vector>

#include "ranking/save_file.h"

namespace tilkana {

namespace {

// One row gathered from the table's parallel arrays. The defaulted equality compares score, the
// three name glyphs and stage, so rows that differ in one glyph are different results.
struct Row {
  int score;
  std::array<int, 3> name;
  int stage;
  bool operator==(const Row&) const = default;
};

Row At(const RankTables& t, int l, int r) {
  return {t.RankScore[l][r],
          {t.RankName[l][r][0], t.RankName[l][r][1], t.RankName[l][r][2]},
          t.RankStage[l][r]};
}

void Put(RankTables& t, int l, int r, const Row& row) {
  t.RankScore[l][r] = row.score;
  for (int k = 0; k < 3; ++k) t.RankName[l][r][k] = row.name[k];
  t.RankStage[l][r] = row.stage;
}

// As a finished round enters its result, keeping the row's name.
void Enter(RankTables& t, int l, const Row& row) {
  int r = 0;
  // A full tie is passed over, so the row already there stays above. With scores 500, 300, 100, a
  // 300 of equal stage lands third.
  while (r < kRankRows && !(t.RankScore[l][r] < row.score ||
                            (t.RankScore[l][r] == row.score && t.RankStage[l][r] < row.stage)))
    ++r;
  if (r == kRankRows) return;
  // From the bottom up, so each row is copied before it is overwritten; the last one drops out.
  for (int i = kRankRows - 1; i > r; --i) Put(t, l, i, At(t, l, i - 1));
  Put(t, l, r, row);
}

}  // namespace

void MergeRanks(RankTables& mine, const RankTables& loaded, const RankTables& onDisk,
                int diskRecords) {
  for (int l = 0; l < kRankLevels; ++l) {
    std::array<bool, kRankRows> matched{};
    std::vector<Row> others;
    for (int r = 0; r < kRankRows && l * kRankRows + r < diskRecords; ++r) {
      const Row row = At(onDisk, l, r);
      bool known = false;
      // A loaded row can account for one file row: held once here but twice in the file, the
      // second copy counts as new.
      for (int k = 0; k < kRankRows && !known; ++k)
        if (!matched[k] && At(loaded, l, k) == row) matched[k] = known = true;
      if (!known) others.push_back(row);
    }
    // Best first, so equal rows keep the file's order.
    for (const Row& row : others) Enter(mine, l, row);
  }
}

void MergeSave(GameOptions& options, RankTables& ranks, const RankTables& loaded,
               std::span<const uint8_t> onDisk) {
  GameOptions diskOptions;
  RankTables diskRanks;
  DecodeSave(diskOptions, diskRanks, onDisk);
  // The count comes from the byte size, so a record cut short is decoded in part but never merged.
  MergeRanks(ranks, loaded, diskRanks, WholeRankRecords(onDisk.size()));
  // Nothing closes the fourth level again once a round has opened it.
  if (diskOptions.ExtraOpen == 1) options.ExtraOpen = 1;
}

}  // namespace tilkana
