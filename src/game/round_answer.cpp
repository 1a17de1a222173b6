// SPDX-License-Identifier: MIT
// Moving among the candidates, judging a choice, and the answer animation.
#include "game/form.h"
#include "gfx/bitmaps.h"
#include "gfx/draw.h"
#include "round/play_screen.h"

namespace tilkana {

namespace {

// The review's green of a right answer.
constexpr uint32_t kRightRing = 0xFF6CC68Au;

}  // namespace

void TForm1::PlayAction(Action a) {
  // Up and Down draw nothing: the frame's MainDraw shows the new cursor.
  if (a == Action::Up || a == Action::Down) {
    MoveCursor(a, 3, nullptr);
    return;
  }
  if (a != Action::Confirm) return;
  Round.NextTick = Round.NextTick + 60000;  // no tick comes due while the answer shows
  if (!Log.asked.empty()) {
    AskedQuestion& asked = Log.asked.back();
    asked.picked = Menu.MenuPos;
    asked.snapped = Round.FixedCount;
    asked.tiles = Round.TileCount;
  }
  if (Menu.MenuPos == Round.AnswerPos) {
    WavePlay("02.wav", 0);
    Kaitou(1);
    Round.Score = Round.Score + (Round.Level + 1) * Round.TimeLeft * 10;
    Round.TimeLeft = Round.TimeLeft + 5;
    if (Round.TimeLeft > 60) Round.TimeLeft = 60;
  } else {
    WavePlay("03.wav", 0);
    Kaitou(0);
    Round.TimeLeft = Round.TimeLeft - 10;
    if (Round.TimeLeft < 0 && OffTheClock()) Round.TimeLeft = 0;
    if (Round.TimeLeft < 0) {
      Round.TimeLeft = 0;
      GameOver();
      Menu.KeyLatch = 1;
      return;
    }
  }
  Round.Stage = Round.Stage + 1;
  if (Round.Stage == 26) {
    GameClear();
    Menu.KeyLatch = 1;
    return;
  }
  ToiCreate();
  Menu.KeyLatch = 1;
}

void TForm1::Kaitou(uint8_t correct) {
  const uint32_t start = P.clock.GetTickCount();
  const uint32_t length = Round.Level == 3 ? 4500 : 1500;
  for (int i = 0; i < Round.TileCount; ++i) {
    const uint32_t frame = P.clock.GetTickCount();
    if (Round.TileFixed[i] == 0) {
      int k = 0;
      while (k < Round.TileCount && Round.TilePos[k] != i) ++k;
      if (k < Round.TileCount) {
        Round.TilePos[k] = Round.TilePos[i];
        Round.TilePos[i] = i;
      }
    }
    MainDraw();
    Screen->DrawOverCursor(BackBuffer, PlayFrame(), correct == 1 ? 0 : 60, 92);
    // A learner sees which one was right while the miss shows.
    if (correct != 1 && ReviewOn) Screen->RingCandidate(BackBuffer, Round.AnswerPos, kRightRing);
    Present();
    WaitSince(frame, 33);
  }
  WaitSince(start, length);  // the last frame stays on screen
}

}  // namespace tilkana
