// SPDX-License-Identifier: MIT
// The play screen redraws only what changed: after every frame of a played
// round (ticks, snaps, cursor moves, answers and their animation) it must
// equal the screen drawn whole, step by step from the play base, and what
// is on screen must equal it too.
#include <cmath>
#include <cstring>

#include "game_fixture.h"
#include "gfx/bitmaps.h"
#include "gfx/draw.h"

namespace tilkana::testing {
namespace {

// The play screen drawn whole: the base, every tile in order, the
// candidates, the cursor (or the answer's mark) and the numbers.
Bitmap DrawnWhole(TForm1& f, int markSx = -1) {
  Bitmap b(640, 480);
  b.canvas = BackBuffer.canvas;
  BitBlt(b, 0, 0, 640, 480, PlayBase, 0, 0);
  const int s = static_cast<int>(std::sqrt(static_cast<double>(f.Round.TileCount)));
  const int e = 360 / s;
  for (int i = 0; i < f.Round.TileCount; ++i) {
    const int c = f.Round.TilePos[i];
    BitBlt(b, 25 + e * (c % s), 25 + e * (c / s), e, e, MojiCanvas, e * (i % s), e * (i / s));
  }
  for (int j = 0; j < 4; ++j) f.P.text.TextOut(b, 420, 25 + 80 * j, f.Round.ToiTable[f.Round.ToiIndex].Moji[j]);
  DrawKeyed(b, SpriteOnBlack, SpriteOnWhite, 420, 25 + 80 * f.Menu.MenuPos, 60, 60, 0, 0);
  if (markSx >= 0)
    DrawKeyed(b, SpriteOnBlack, SpriteOnWhite, 420, 25 + 80 * f.Menu.MenuPos, 60, 60, markSx, 92);
  DrawDigits(b, PartsSheet, f.Round.Score, 6, 100, 420);
  DrawDigits(b, PartsSheet, f.Round.Stage, 2, 430, 420);
  DrawDigits(b, PartsSheet, f.Round.TimeLeft, 2, 290, 420);
  return b;
}

::testing::AssertionResult Same(const Bitmap& a, const Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height())
    return ::testing::AssertionFailure() << "sizes differ";
  if (std::memcmp(a.Pixels().data(), b.Pixels().data(), a.Pixels().size() * 4) == 0)
    return ::testing::AssertionSuccess();
  int n = 0, x0 = -1, y0 = -1;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y) && n++ == 0) x0 = x, y0 = y;
  return ::testing::AssertionFailure() << n << " pixels differ, the first at " << x0 << "," << y0;
}

class PlayScreenTest : public GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlayScreenTest, EveryFrameEqualsTheScreenDrawnWhole) {
  Boot();
  form_->Options.ExtraOpen = 1;
  form_->TitleDraw();
  StartLevel(GetParam());
  int markSx = -1;  // during an answer's animation: which mark it shows
  int answered = 0;  // the stage being answered
  int checked = 0, marked = 0, snaps = 0;
  fake_->onRepaint = [&](FakePlatform&, const Bitmap& shown) {
    // The animation's steps; the next question's first frame is checked below.
    if (form_->Scene != SceneId::Play || markSx < 0 || form_->Round.Stage != answered) return;
    const std::string& effect = fake_->sounds.back().path;
    if (effect.ends_with("04.wav") || effect.ends_with("05.wav")) return;  // the round's end
    ++marked;
    ASSERT_TRUE(Same(shown, DrawnWhole(*form_, markSx))) << "an animation step, stage " << form_->Round.Stage;
  };
  for (int frame = 0; frame < 1500 && form_->Scene == SceneId::Play; ++frame) {
    const int fixedBefore = form_->Round.FixedCount;
    if (frame % 97 == 50) {
      fake_->Hold(frame % 2 ? VKey::Down : VKey::Numpad8);
    } else if (frame % 400 == 399) {
      // An answer: a wrong one among them, so the round goes on.
      const bool right = frame % 800 != 799;
      form_->Menu.MenuPos = right ? form_->Round.AnswerPos : (form_->Round.AnswerPos + 1) % 4;
      markSx = right ? 0 : 60;
      answered = form_->Round.Stage;
      fake_->Hold(VKey::Z);
    }
    Frame();
    markSx = -1;
    fake_->ReleaseAll();
    if (form_->Scene != SceneId::Play) break;
    snaps += form_->Round.FixedCount > fixedBefore;
    ASSERT_TRUE(Same(BackBuffer, DrawnWhole(*form_))) << "frame " << frame << ", stage " << form_->Round.Stage;
    ASSERT_TRUE(Same(fake_->shown, BackBuffer)) << "frame " << frame << ": the screen lags behind";
    ++checked;
  }
  fake_->onRepaint = nullptr;
  EXPECT_GE(checked, 600);
  EXPECT_GE(marked, form_->Round.TileCount) << "no answer was animated";
  EXPECT_GE(snaps, 3);
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayScreenTest, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST_F(GameTest, PlayFramesWhereNothingChangesAreNotPresented) {
  Boot();
  StartLevel(0);
  Frame();
  // Frames within one second: no tick, no key, nothing to show again.
  const int repaints = fake_->repaints;
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_LE(fake_->repaints, repaints + 1) << "at most the one tick that fell due";
  const int afterTick = fake_->repaints;
  const uint32_t next = form_->Round.NextTick;
  while (!TickPast(fake_->now + 40, next)) {
    Frame();
    EXPECT_EQ(fake_->repaints, afterTick);
  }
}

}  // namespace
}  // namespace tilkana::testing
