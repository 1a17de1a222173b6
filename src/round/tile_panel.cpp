/*
 * Keeps a composed copy of the shuffled panel and rebuilds it when the tile count or a position
 * differs from the last build, or after Invalidate, which a redrawn canvas needs because its
 * pixels are not compared.
 */
#include "round/tile_panel.h"

#include <algorithm>
#include <cmath>

namespace tilkana {

void TilePanel::Draw(Bitmap& dst, const Bitmap& moji, const std::array<int, 100>& tilePos,
                     int tileCount) {
  const bool moved = tileCount != drawnCount_ ||
                     !std::equal(tilePos.begin(), tilePos.begin() + tileCount, drawnPos_.begin());
  if (!valid_ || moved) {
    const int s = static_cast<int>(std::sqrt(static_cast<double>(tileCount)));
    const int e = s > 0 ? 360 / s : 360;
    for (int i = 0; i < tileCount; ++i) {
      const int c = tilePos[i];
      // With 16 tiles e is 90: tile 6 is cut from (180, 90), and at cell 9 it lands at (90, 180).
      BitBlt(panel_, e * (c % s), e * (c / s), e, e, moji, e * (i % s), e * (i / s));
    }
    std::copy(tilePos.begin(), tilePos.begin() + tileCount, drawnPos_.begin());
    drawnCount_ = tileCount;
    valid_ = true;
  }
  BitBlt(dst, 25, 25, 360, 360, panel_, 0, 0);
}

}  // namespace tilkana
