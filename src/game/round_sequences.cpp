// SPDX-License-Identifier: MIT
// The round's opening, its clear and its game over.
#include "game/form.h"
#include "gfx/bitmaps.h"
#include "gfx/draw.h"

namespace tilkana {

namespace {

// One animation step: where the quarter goes, and for the top-left and
// bottom-right quarters the panel of the sequence's row of PanelSheet.
struct PanelStep {
  int x, y;
  bool fromPanelSheet;
  int sx, sy;
};
constexpr PanelStep kSteps[4] = {{25, 25, true, 0, 0},
                                 {205, 25, false, 180, 0},
                                 {205, 205, true, 180, 0},
                                 {25, 205, false, 0, 180}};

constexpr int kOpeningRow = 0;
constexpr int kClearRow = 180;
constexpr int kGameOverRow = 360;

}  // namespace

void TForm1::DrawPanelStep(int step, int sequenceRow) {
  const PanelStep& s = kSteps[step];
  if (s.fromPanelSheet)
    BitBlt(BackBuffer, s.x, s.y, 180, 180, PanelSheet, s.sx, sequenceRow);
  else
    BitBlt(BackBuffer, s.x, s.y, 180, 180, PartsSheet, s.sx, s.sy);
}

void TForm1::StartDraw() {
  Log = RoundLog{};
  Log.level = Round.Level;
  BuildPlayBase(KeysInUse(Joy, Options));

  BitBlt(BackBuffer, 0, 0, 640, 480, PlayBase, 0, 0);
  DrawNumber(Round.Score, 6, 100, 420);
  DrawNumber(Round.Stage, 2, 430, 420);
  DrawNumber(Round.TimeLeft, 2, 290, 420);
  Present();
  for (int k = 0; k < 4; ++k) {
    const uint32_t start = P.clock.GetTickCount();
    DrawPanelStep(k, kOpeningRow);
    Present();
    WaitSince(start, 250);
  }
  WaitMs(1000);
  ToiCreate();
  EnterScene(SceneId::Play);
}

void TForm1::PlayEnter() {
  if (Options.MusicMode != 0) {
    MediaPlayer1.Notify = true;
    MediaPlayer1.Play();
  }
}

void TForm1::PlayEnding(const char* sound, int row, uint32_t hold) {
  if (Options.MusicMode != 0) {
    MediaPlayer1.Notify = false;
    MediaPlayer1.Stop();
  }
  BitBlt(BackBuffer, 0, 0, 640, 480, PlayBase, 0, 0);
  WavePlay(sound, 0);
  for (int k = 0; k < 4; ++k) {
    const uint32_t start = P.clock.GetTickCount();
    DrawPanelStep(k, row);
    Present();
    WaitSince(start, 250, false);
  }
  WaitMs(hold);
}

void TForm1::GameClear() {
  PlayEnding("05.wav", kClearRow, 2500);
  const int bonus = (Round.Level + 1) * Round.TimeLeft * 100;
  Round.Score = Round.Score + bonus;
  // The fourth level opens by the title's rounds alone.
  if (Kind == RoundKind::Normal) Options.ExtraOpen = 1;
  Log.cleared = true;
  Log.clearBonus = bonus;
  Log.finalScore = Round.Score;
  Log.stage = Round.Stage;
  RoundFinished();
  RoundEnding();
}

void TForm1::GameOver() {
  PlayEnding("04.wav", kGameOverRow, 1500);
  Log.cleared = false;
  Log.clearBonus = 0;
  Log.finalScore = Round.Score;
  Log.stage = Round.Stage;
  RoundFinished();
  RoundEnding();
}

// The round's log is complete here, before the rank table and the review:
// the answers are kept now, not only at exit.
void TForm1::RoundFinished() {
  // Today's set counts the first time it is played on its date and level.
  if (Kind == RoundKind::Daily)
    RecordDay(Progress, {RoundDate, Round.Level, Log.finalScore, Log.cleared});
  SaveProgress();
}

void TForm1::RoundEnding() {
  Menu.MenuPos = 0;
  // The study screen's rounds have no rank table: their figures are the
  // review's and the study screen's.
  if (Kind != RoundKind::Normal) {
    EnterScene(SceneId::Review);
    return;
  }
  Entry.EntryRank = 99;
  RankCheck();
  if (Entry.EntryRank != 99) {
    EnterScene(SceneId::NameEntry);
    return;
  }
  EnterScene(SceneId::RankAfterRound);
  Present();
  LeaveRound(true);
}

void TForm1::LeaveRound(bool sleep) {
  // Enough waiting after a round: Z goes on to the review at once. The title
  // waits its 2 s.
  if (ReviewOn)
    WaitOrConfirm(2000, sleep);
  else
    WaitSince(P.clock.GetTickCount(), 2000, sleep);
  EnterScene(ReviewOn ? SceneId::Review : SceneId::TitleMenu);
}

}  // namespace tilkana
