// SPDX-License-Identifier: MIT
#include "ranking/save_file.h"

namespace tilkana {

namespace {

// The five option bytes come first, then 40 bytes a level.
constexpr size_t kOptionBytes = 5;
constexpr size_t kRecordSize = 8;

size_t RecordOffset(int level, int row) { return kOptionBytes + 40 * level + kRecordSize * row; }

template <typename T>
void SetLowByte(T& field, uint8_t b) {
  if constexpr (sizeof(T) == 1) {
    field = b;
  } else {
    field = static_cast<T>((static_cast<uint32_t>(field) & ~0xFFu) | b);
  }
}

}  // namespace

void DecodeSave(GameOptions& options, RankTables& t, std::span<const uint8_t> bytes) {
  const auto at = [&](size_t i, auto& field) {
    if (i < bytes.size()) SetLowByte(field, bytes[i]);
  };
  at(0, options.FullScreen);
  at(1, options.UseJoystick);
  at(2, options.SoundOn);
  at(3, options.MusicMode);
  at(4, options.ExtraOpen);
  for (int l = 0; l < 4; ++l) {
    for (int r = 0; r < 5; ++r) {
      const size_t o = RecordOffset(l, r);
      if (o < bytes.size()) {
        uint32_t score = static_cast<uint32_t>(t.RankScore[l][r]);
        for (size_t k = 0; k < 4 && o + k < bytes.size(); ++k)
          score = (score & ~(0xFFu << (8 * k))) | (static_cast<uint32_t>(bytes[o + k]) << (8 * k));
        t.RankScore[l][r] = static_cast<int>(score);
      }
      for (int k = 0; k < 3; ++k) at(o + 4 + k, t.RankName[l][r][k]);
      at(o + 7, t.RankStage[l][r]);
    }
  }
}

std::array<uint8_t, kSaveFileSize> EncodeSave(const GameOptions& options, const RankTables& t) {
  std::array<uint8_t, kSaveFileSize> b{};
  b[0] = options.FullScreen;
  b[1] = options.UseJoystick;
  b[2] = options.SoundOn;
  b[3] = static_cast<uint8_t>(options.MusicMode);
  b[4] = static_cast<uint8_t>(options.ExtraOpen);
  for (int l = 0; l < 4; ++l) {
    for (int r = 0; r < 5; ++r) {
      const size_t o = RecordOffset(l, r);
      const uint32_t score = static_cast<uint32_t>(t.RankScore[l][r]);
      for (int k = 0; k < 4; ++k) b[o + k] = static_cast<uint8_t>(score >> (8 * k));
      for (int k = 0; k < 3; ++k) b[o + 4 + k] = static_cast<uint8_t>(t.RankName[l][r][k]);
      b[o + 7] = static_cast<uint8_t>(t.RankStage[l][r]);
    }
  }
  return b;
}

int WholeRankRecords(size_t size) {
  int n = 0;
  while (n < kRankLevels * kRankRows &&
         RecordOffset(n / kRankRows, n % kRankRows) + kRecordSize <= size)
    ++n;
  return n;
}

}  // namespace tilkana
