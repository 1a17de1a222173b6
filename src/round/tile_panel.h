// The shuffled 360×360 panel, composed from the question canvas tile by
// tile only when the tiles have moved: a play frame then copies it whole,
// instead of up to a hundred small tiles every frame.
#pragma once

#include <array>

#include "platform/bitmap.h"

namespace tilkana {

class TilePanel {
 public:
  // The question canvas has been drawn anew.
  void Invalidate() { valid_ = false; }

  // Draws tile i of `moji` at cell tilePos[i] of the panel whose top-left
  // corner is (25, 25) of dst; tileCount is 9, 16, 25 or 100.
  void Draw(Bitmap& dst, const Bitmap& moji, const std::array<int, 100>& tilePos, int tileCount);

 private:
  Bitmap panel_{360, 360};
  std::array<int, 100> drawnPos_{};
  int drawnCount_ = 0;
  bool valid_ = false;
};

}  // namespace tilkana
