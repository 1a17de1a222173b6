// SPDX-License-Identifier: MIT
// Frame pacing, the logo splash, the title menu and the closing wipe.
#include "game_fixture.h"
#include "gfx/bitmaps.h"

namespace tilkana::testing {
namespace {

// Tests every row of the columns from x0 up to, but not including, x1; a negative x1 stands for
// the full width. An empty range counts as black.
bool AllBlack(const Bitmap& b, int x0 = 0, int x1 = -1) {
  if (x1 < 0) x1 = b.Width();
  for (int y = 0; y < b.Height(); ++y)
    for (int x = x0; x < x1; ++x)
      if (b.Pixel(x, y) != kBlack) return false;
  return true;
}

TEST_F(GameTest, TheBootFramePlaysTheLogoThenPacesTheTitleAtThirtyThreeMs) {
  Create();
  std::vector<Bitmap> logoFrames;
  std::vector<uint32_t> at;
  // Keeps a copy of each presented picture next to the virtual time it was shown, so that index i
  // of both lists is the same present.
  fake_->onRepaint = [&](FakePlatform& f, const Bitmap& b) {
    logoFrames.push_back(b);
    at.push_back(f.now);
  };
  const uint32_t start = fake_->now;
  Frame();
  // The hook writes to locals of this test and would go on collecting during the title frames
  // below.
  fake_->onRepaint = nullptr;
  ASSERT_EQ(logoFrames.size(), 32u) << "31 logo steps and the title's present";
  EXPECT_TRUE(AllBlack(logoFrames[0]));
  // Indices 0 to 30 are the logo steps, which makes 30 gaps. Index 31 is the title's present and
  // is left out, as it does not follow the 66 ms beat.
  for (size_t i = 1; i < 31; ++i) EXPECT_EQ(at[i] - at[i - 1], 66u);
  // The 16th step shows the left 150 columns of the logo at (170, 215).
  const Bitmap& sixteenth = logoFrames[15];
  // 170 + 150 = 320, so the logo's visible part ends there and both sides of it must still be
  // black.
  EXPECT_TRUE(AllBlack(sixteenth, 0, 170));
  EXPECT_TRUE(AllBlack(sixteenth, 320, 640));
  EXPECT_FALSE(AllBlack(sixteenth, 170, 320));
  EXPECT_FALSE(AllBlack(logoFrames[30], 320, 470)) << "the whole logo by the 31st";
  const uint32_t boot = fake_->now - start;
  // 31 × 66 + 1000 = 3046 ms. The upper limit of 3066 is tight enough that one more 33 ms frame
  // wait, ending at 3079, would fail.
  EXPECT_GE(boot, 31u * 66 + 1000);
  EXPECT_LT(boot, 31u * 66 + 1000 + 20) << "the boot frame does not wait further";
  EXPECT_EQ(form_->FrameWait, 33);
  EXPECT_EQ(form_->Scene, SceneId::TitleMenu);

  // The title frames keep the pace, but an unchanged picture is not shown again.
  const int repaints = fake_->repaints;
  for (int i = 0; i < 5; ++i) {
    const uint32_t before = fake_->now;
    Frame();
    EXPECT_GE(fake_->now - before, 33u);
    EXPECT_LE(fake_->now - before, 33u + 6);
  }
  EXPECT_EQ(fake_->repaints, repaints) << "nothing changed, nothing presented";
  EXPECT_EQ(fake_->shown.Pixels(), BackBuffer.Pixels()) << "what is on screen is the title";
  fake_->Hold(VKey::Down);
  Frame();
  EXPECT_EQ(fake_->repaints, repaints + 1) << "the moved cursor is presented once";
  EXPECT_EQ(fake_->shown.Pixels(), BackBuffer.Pixels());
}

TEST_F(GameTest, AKeyHeldThroughTheLogoActsOnceOnTheTitle) {
  Create();
  // Pressed before the boot frame and never released: the first title frame takes it as a press,
  // and the one after finds it latched.
  fake_->Hold(VKey::Down);
  Frame();  // the boot frame reads no input
  EXPECT_EQ(form_->Menu.MenuPos, 0);
  Frame();
  EXPECT_EQ(form_->Menu.MenuPos, 1);
  Frame();
  EXPECT_EQ(form_->Menu.MenuPos, 1);
}

// Scenes that are left inside one frame, codes never set, and codes no
// scene has: a frame that begins in one reads nothing and draws nothing.
class PictureOnly : public GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(PictureOnly, FramesReadNoInputAndDrawNothing) {
  Boot();
  // A copy of the pixels, not a view, so later drawing into the back buffer would show up as a
  // difference.
  const auto picture = BackBuffer.Pixels();
  const size_t sounds = fake_->sounds.size();
  form_->Scene = SceneId{GetParam()};
  // Key would clear a latch that nothing holds down; untouched, it stays.
  form_->Menu.KeyLatch = 1;
  for (int i = 0; i < 3; ++i) {
    const uint32_t before = fake_->now;
    Frame();
    EXPECT_GE(fake_->now - before, 33u) << "the frame keeps its pace";
  }
  // Either key would leave a trace on the title, a moved cursor or a confirmed item, so an
  // unchanged scene and position show that neither was read.
  fake_->Hold(VKey::Z);
  fake_->Hold(VKey::Down);
  Frames(3);
  EXPECT_EQ(form_->Scene, SceneId{GetParam()});
  EXPECT_EQ(form_->Menu.KeyLatch, 1) << "no input was polled";
  EXPECT_EQ(form_->Menu.MenuPos, 0);
  EXPECT_EQ(BackBuffer.Pixels(), picture);
  EXPECT_EQ(fake_->shown.Pixels(), picture);
  EXPECT_EQ(fake_->sounds.size(), sounds);
}

INSTANTIATE_TEST_SUITE_P(Codes, PictureOnly, ::testing::Values(5, 6, 9, 14, 98, 99, 100, -1),
                         [](const auto& info) {
                           // A test name cannot hold a minus sign, so a negative code gets a word
                           // instead. A second negative code would produce the same name twice,
                           // which GoogleTest rejects.
                           return info.param < 0 ? std::string("Negative")
                                                 : "Code" + std::to_string(info.param);
                         });

struct MenuCase {
  int extraOpen;
  VKey key;
  int from, to;
};

class TitleMenu : public GameTest, public ::testing::WithParamInterface<MenuCase> {};

// The last item is 4 while the extra level is closed and 5 once it is open. Down from 4 therefore
// wraps to 0 in the first case and goes on to 5 in the second.
TEST_P(TitleMenu, MovesWrapAroundTheItems) {
  Boot();
  form_->Options.ExtraOpen = GetParam().extraOpen;
  form_->Menu.MenuPos = GetParam().from;
  Press(GetParam().key);
  EXPECT_EQ(form_->Menu.MenuPos, GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Moves, TitleMenu,
                         ::testing::Values(MenuCase{0, VKey::Up, 0, 4}, MenuCase{1, VKey::Up, 0, 5},
                                           MenuCase{0, VKey::Down, 4, 0},
                                           MenuCase{1, VKey::Down, 4, 5},
                                           MenuCase{1, VKey::Down, 5, 0},
                                           MenuCase{0, VKey::Down, 1, 2}),
                         [](const auto& info) {
                           const MenuCase& c = info.param;
                           return std::string(c.key == VKey::Up ? "Up" : "Down") + "From" +
                                  std::to_string(c.from) + "To" + std::to_string(c.to) +
                                  (c.extraOpen ? "FourthLevelOpen" : "");
                         });

TEST_F(GameTest, UpWaitsForItsEffectAndDownDoesNot) {
  Boot();
  // 90 ms is far longer than a 33 ms frame, so the frame's length tells whether the game waited
  // for the effect.
  fake_->effectLength["00.wav"] = 90;
  fake_->held = {VKey::Up};
  uint32_t before = fake_->now;
  Frame();
  EXPECT_GE(fake_->now - before, 90u);
  ASSERT_FALSE(fake_->sounds.empty());
  EXPECT_FALSE(fake_->sounds.back().async);
  EXPECT_EQ(fake_->sounds.back().path, dir_->str() + "snd/00.wav");
  // A frame with nothing held clears the latch; without it the next key would not count as a new
  // press.
  fake_->ReleaseAll();
  Frame();
  fake_->held = {VKey::Down};
  before = fake_->now;
  Frame();
  // 33 ms of pacing plus a little lateness: a frame that waited for an effect of 90 ms could not
  // fit.
  EXPECT_LE(fake_->now - before, 40u);
  EXPECT_TRUE(fake_->sounds.back().async);

  // With effects off nothing plays and Up does not hold the game.
  fake_->ReleaseAll();
  Frame();
  form_->Options.SoundOn = 0;
  const size_t played = fake_->sounds.size();
  fake_->held = {VKey::Up};
  before = fake_->now;
  Frame();
  EXPECT_LE(fake_->now - before, 40u);
  EXPECT_EQ(fake_->sounds.size(), played);
}

TEST_F(GameTest, TheExitItemWipesToBlackAndCloses) {
  Boot();
  // Item 4 is the exit as long as the extra level is closed.
  form_->Menu.MenuPos = 4;
  std::vector<uint32_t> steps;
  fake_->onRepaint = [&](FakePlatform& f, const Bitmap&) { steps.push_back(f.now); };
  fake_->Hold(VKey::Z);
  Frame();
  EXPECT_TRUE(fake_->CloseRequested());
  // All these presents come out of the single Frame call above: the wipe runs to its end inside
  // one frame.
  ASSERT_GE(steps.size(), 16u);
  for (size_t i = 1; i < 16; ++i) {
    EXPECT_GE(steps[i] - steps[i - 1], 16u);
    EXPECT_LE(steps[i] - steps[i - 1], 16u + 6) << "at most one poll late";
  }
  EXPECT_TRUE(AllBlack(fake_->shown)) << "no line of the title left, and no flash back";
  EXPECT_FALSE(AllBlack(BackBuffer)) << "the wipe leaves the back buffer alone";
  EXPECT_TRUE(fake_->sounds.empty()) << "exit plays no effect";
}

TEST_F(GameTest, TheTuneLoopsThroughItsReportsAndStopsSilently) {
  Boot();
  fake_->tuneLengthMs = 5000;
  StartLevel(0);
  Frames(400);  // over 13 s of play
  // 400 frames of at least 33 ms make 13.2 s, so a 5 s tune starts at about 0, 5 and 10 s: three
  // plays.
  const auto plays = std::count(fake_->music.begin(), fake_->music.end(), "Play notify");
  EXPECT_GE(plays, 3) << "played again after each successful end";
  form_->GameOver();
  EXPECT_EQ(fake_->music.back(), "Stop");
  const size_t n = fake_->music.size();
  // 300 more frames last about 9.9 s, longer than the tune, so a restart after the stop would have
  // appeared in the log.
  Frames(300);
  EXPECT_EQ(fake_->music.size(), n) << "the aborted play is not restarted";

  // With music off the player is never touched.
  form_->Options.MusicMode = 0;
  // Emptied before the second level, so that one entry from here on means the player was touched.
  fake_->music.clear();
  while (form_->Scene != SceneId::TitleMenu) Frame();
  StartLevel(0);
  Frames(100);
  EXPECT_TRUE(fake_->music.empty());
}

TEST(SceneTable, EveryRowThatReadsInputHasAnActionToRun) {
  int rows = 0;
  for (int code = 0; code < 256; ++code) {
    const TForm1::SceneRow* row = TForm1::FindScene(static_cast<SceneId>(code));
    if (row == nullptr) continue;
    ++rows;
    // Holds in both directions: inputs without an action fail, and so does an action without
    // inputs.
    EXPECT_EQ(row->inputs.empty(), row->action == nullptr) << "scene " << code;
  }
  // Keeps the loop from passing on nothing, should FindScene stop finding rows.
  EXPECT_GE(rows, 11);
}

}  // namespace
}  // namespace tilkana::testing
