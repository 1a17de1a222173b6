// One frame of play: the clock, a snap every fifth tick, the whole screen.
#include "app/form.h"
#include "gfx/bitmaps.h"
#include "gfx/draw.h"

namespace tilkana {

namespace {

// The play base, but for the 360×360 panel at (25, 25): the tiles cover
// all of it, so copying it first would be wasted.
void CopyAroundPanel(Bitmap& dst, const Bitmap& base) {
  BitBlt(dst, 0, 0, 640, 25, base, 0, 0);
  BitBlt(dst, 0, 25, 25, 360, base, 0, 25);
  BitBlt(dst, 385, 25, 255, 360, base, 385, 25);
  BitBlt(dst, 0, 385, 640, 95, base, 0, 385);
}

}  // namespace

void TForm1::MainDraw() {
  CopyAroundPanel(BackBuffer, PlayBase);

  // At most one tick a frame: a late frame leaves the missed ticks to the
  // frames that follow.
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

  Panel.Draw(BackBuffer, MojiCanvas, TilePos, TileCount);
  const MDATA& toi = ToiTable[ToiIndex];
  for (int j = 0; j < 4; ++j) P.text.TextOut(BackBuffer, 420, 25 + 80 * j, toi.Moji[j]);
  DrawKeyed(BackBuffer, SpriteOnBlack, SpriteOnWhite, 420, 25 + 80 * MenuPos, 60, 60, 0, 0);
  DrawNumber(Score, 6, 100, 420);
  DrawNumber(Stage, 2, 430, 420);
  DrawNumber(TimeLeft, 2, 290, 420);
}

}  // namespace tilkana
