// SPDX-License-Identifier: MIT
// Moving among the candidates, judging a choice, and the answer animation.
#include "base/form.h"
#include "gfx/bitmaps.h"
#include "gfx/draw.h"
#include "round/play_screen.h"

namespace tilkana {

void TForm1::PlayAction(Action a) {
  // Up and Down draw nothing: the frame's MainDraw shows the new cursor.
  if (a == Action::Up || a == Action::Down) {
    MoveCursor(a, 3, nullptr);
    return;
  }
  if (a != Action::Confirm) return;
  NextTick = NextTick + 60000;  // no tick comes due while the answer shows
  if (!Log.asked.empty()) Log.asked.back().picked = MenuPos;
  if (MenuPos == AnswerPos) {
    WavePlay("02.wav", 0);
    Kaitou(1);
    Score = Score + (Level + 1) * TimeLeft * 10;
    TimeLeft = TimeLeft + 5;
    if (TimeLeft > 60) TimeLeft = 60;
  } else {
    WavePlay("03.wav", 0);
    Kaitou(0);
    TimeLeft = TimeLeft - 10;
    if (TimeLeft < 0) {
      TimeLeft = 0;
      GameOver();
      KeyLatch = 1;
      return;
    }
  }
  Stage = Stage + 1;
  if (Stage == 26) {
    GameClear();
    KeyLatch = 1;
    return;
  }
  ToiCreate();
  KeyLatch = 1;
}

void TForm1::Kaitou(uint8_t correct) {
  const uint32_t start = P.clock.GetTickCount();
  const uint32_t length = Level == 3 ? 4500 : 1500;
  for (int i = 0; i < TileCount; ++i) {
    const uint32_t frame = P.clock.GetTickCount();
    if (TileFixed[i] == 0) {
      int k = 0;
      while (k < TileCount && TilePos[k] != i) ++k;
      if (k < TileCount) {
        TilePos[k] = TilePos[i];
        TilePos[i] = i;
      }
    }
    MainDraw();
    Screen->DrawOverCursor(BackBuffer, PlayFrame(), correct == 1 ? 0 : 60, 92);
    Present();
    WaitSince(frame, 33);
  }
  WaitSince(start, length);  // the last frame stays on screen
}

}  // namespace tilkana
