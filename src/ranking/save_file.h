// SPDX-License-Identifier: MIT
// The 165 bytes of "data.ktn": five option bytes, then twenty rank records
// of a four-byte little-endian score, three glyph bytes and a stage byte.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "base/game_options.h"
#include "base/rank_tables.h"

namespace tilkana {

constexpr size_t kSaveFileSize = 165;

// Reads what the bytes hold into the records. Fields wholly past the end
// keep their value; a score cut short takes the bytes there are as its low
// bytes. One-byte fields replace only the lowest byte of a wider field.
void DecodeSave(GameOptions& options, RankTables& ranks, std::span<const uint8_t> bytes);

std::array<uint8_t, kSaveFileSize> EncodeSave(const GameOptions& options, const RankTables& ranks);

// How many of the twenty rank records, in file order, a file of `size`
// bytes holds whole.
int WholeRankRecords(size_t size);

}  // namespace tilkana
