// SPDX-License-Identifier: MIT
// Two games on one save file: the one that closes writes its own options
// and rows, and keeps every row another game has saved since it read the
// file, so that no result is lost to whichever closes last.
#pragma once

#include <cstdint>
#include <span>

#include "base/game_options.h"
#include "base/rank_tables.h"

namespace tilkana {

// Each level's table becomes `mine` with every row of `onDisk` that
// `loaded` did not hold (counted as a multiset: a row both games read is
// one row) entered as a result is entered: above the first row it beats,
// else not at all. A level whose file rows are the ones loaded stays
// `mine` as it is. Only the first `diskRecords` records of `onDisk`, in
// file order, count; the others were not in the file.
void MergeRanks(RankTables& mine, const RankTables& loaded, const RankTables& onDisk,
                int diskRecords = kRankLevels * kRankRows);

// `mine` merged with the save file's first bytes: the rows as above, the
// options as this game has them, except that a level another game opened
// stays open.
void MergeSave(GameOptions& options, RankTables& ranks, const RankTables& loaded,
               std::span<const uint8_t> onDisk);

}  // namespace tilkana
