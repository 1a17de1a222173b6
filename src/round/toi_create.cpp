// SPDX-License-Identifier: MIT
// One question: an unasked record, the hidden character, the shuffled tiles.
#include "base/form.h"
#include "gfx/bitmaps.h"

namespace tilkana {

void TForm1::ToiCreate() {
  int q = Rand.Next() % ToiCount;
  while (ToiTable[q].Used == 1) q = q + 1 == ToiCount ? 0 : q + 1;
  ToiTable[q].Used = 1;
  ToiIndex = q;
  AnswerPos = Rand.Next() % 4;
  // A round asks 25; more come only from set-ups outside a round, which
  // must not grow the log without end.
  if (Log.asked.size() < 25) {
    AskedQuestion asked;
    asked.candidates = ToiTable[q].Moji;
    asked.answer = AnswerPos;
    Log.asked.push_back(asked);
  }

  // Each tile takes the first free cell at or after a drawn one: not a
  // uniform permutation, and meant so.
  for (int i = 0; i < TileCount; ++i) TileFixed[i] = 0;
  for (int i = 0; i < TileCount; ++i) {
    int c = Rand.Next() % TileCount;
    while (TileFixed[c] == 1) c = c + 1 == TileCount ? 0 : c + 1;
    TilePos[i] = c;
    TileFixed[c] = 1;
  }
  BackBuffer.canvas.brush.style = BrushStyle::Clear;
  for (int i = 0; i < TileCount; ++i) TileFixed[i] = 0;

  BitBlt(MojiCanvas, 0, 0, 360, 360, PartsSheet, 0, 0);
  P.text.TextOut(MojiCanvas, 0, 0, ToiTable[ToiIndex].Moji[AnswerPos]);

  NextTick = P.clock.GetTickCount() + 1000;
  TickPhase = 0;
  FixedCount = 0;
}

}  // namespace tilkana
