// SPDX-License-Identifier: MIT
// One frame of play: the clock, a snap every fifth tick, the play screen.
#include "game/form.h"
#include "gfx/bitmaps.h"
#include "gfx/draw.h"
#include "round/play_screen.h"

namespace tilkana {

PlayPicture TForm1::PlayFrame() {
  return {PlayBase,   MojiCanvas, SpriteOnBlack, SpriteOnWhite,
          PartsSheet, P.text,     Round.TilePos,       Round.TileCount,
          Round.ToiTable[Round.ToiIndex].Moji, Menu.MenuPos, Round.Score, Round.Stage, Round.TimeLeft};
}

void TForm1::MainDraw() {
  // At most one tick a frame: a late frame leaves the missed ticks to the
  // frames that follow. A game over draws nothing more of this frame (its
  // sequence starts from the play base).
  if (TickPast(P.clock.GetTickCount(), Round.NextTick)) {
    Round.TimeLeft = Round.TimeLeft - 1;
    // Practice has no clock to lose: it stays at 0 and the tiles go on.
    if (Round.TimeLeft < 0 && OffTheClock()) Round.TimeLeft = 0;
    if (Round.TimeLeft < 0) {
      Round.TimeLeft = 0;
      GameOver();
      return;
    }
    Round.NextTick = Round.NextTick + 1000;
    Round.TickPhase = Round.TickPhase + 1;
    if (Round.TickPhase == 5 && Round.FixedCount < Round.TileCount) {
      int r = Rand.Next() % Round.TileCount;
      while (Round.TileFixed[r] == 1) r = r + 1 == Round.TileCount ? 0 : r + 1;
      int k = 0;
      while (k < Round.TileCount - 1 && Round.TilePos[k] != r) ++k;
      Round.TilePos[k] = Round.TilePos[r];
      Round.TilePos[r] = r;
      Round.TileFixed[r] = 1;
      Round.FixedCount = Round.FixedCount + 1;
      Round.TickPhase = 0;
    }
  }
  // Only what changed since the last play frame is drawn.
  Screen->Draw(BackBuffer, PlayFrame());
}

}  // namespace tilkana
