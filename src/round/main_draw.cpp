// SPDX-License-Identifier: MIT
// One frame of play: the clock, a snap every fifth tick, the play screen.
#include "base/form.h"
#include "gfx/bitmaps.h"
#include "gfx/draw.h"
#include "round/play_screen.h"

namespace tilkana {

PlayPicture TForm1::PlayFrame() {
  return {PlayBase,   MojiCanvas, SpriteOnBlack, SpriteOnWhite,
          PartsSheet, P.text,     TilePos,       TileCount,
          ToiTable[ToiIndex].Moji, MenuPos, Score, Stage, TimeLeft};
}

void TForm1::MainDraw() {
  // At most one tick a frame: a late frame leaves the missed ticks to the
  // frames that follow. A game over draws nothing more of this frame (its
  // sequence starts from the play base).
  if (TickPast(P.clock.GetTickCount(), NextTick)) {
    TimeLeft = TimeLeft - 1;
    if (TimeLeft < 0) {
      TimeLeft = 0;
      GameOver();
      return;
    }
    NextTick = NextTick + 1000;
    TickPhase = TickPhase + 1;
    if (TickPhase == 5 && FixedCount < TileCount) {
      int r = Rand.Next() % TileCount;
      while (TileFixed[r] == 1) r = r + 1 == TileCount ? 0 : r + 1;
      int k = 0;
      while (k < TileCount - 1 && TilePos[k] != r) ++k;
      TilePos[k] = TilePos[r];
      TilePos[r] = r;
      TileFixed[r] = 1;
      FixedCount = FixedCount + 1;
      TickPhase = 0;
    }
  }
  // Only what changed since the last play frame is drawn.
  Screen->Draw(BackBuffer, PlayFrame());
}

}  // namespace tilkana
