// SPDX-License-Identifier: MIT
// Whole sessions: a ranked round through name entry to the saved file, an
// unranked one through the table, and the options used in play.
#include "game_fixture.h"
#include "gfx/bitmaps.h"

namespace tilkana::testing {
namespace {

class Session : public GameTest {
 protected:
  std::vector<uint8_t> Exit() {
    form_->FormDestroy();
    destroyed_ = true;
    return ReadBytes(Data("data.ktn"));
  }
};

TEST_F(Session, ARankedGameOverIsNamedAndSavedAtExit) {
  Boot();
  StartLevel(0);
  // Four right answers (30, 35, 40, 45 s: 1500 points), then wrong ones
  // from 50 s until the sixth takes the time below zero on question 10.
  for (int q = 0; q < 4; ++q) {
    form_->Round.NextTick = fake_->now + 100000;  // no tick between the answers
    Answer(true);
  }
  ASSERT_EQ(form_->Round.Score, 1500);
  for (int q = 0; q < 6; ++q) {
    form_->Round.NextTick = fake_->now + 100000;
    Answer(false);
  }
  ASSERT_EQ(form_->Scene, SceneId::NameEntry);
  EXPECT_EQ(form_->Round.Stage, 10);
  EXPECT_EQ(form_->Entry.EntryRank, 4);
  EXPECT_EQ(form_->Entry.EntryChar, 0);
  EXPECT_EQ(form_->Ranks.RankName[0][4][0], 0);
  EXPECT_EQ(form_->Ranks.RankName[0][4][1], 28);
  EXPECT_EQ(form_->Ranks.RankName[0][4][2], 28);
  EXPECT_EQ(form_->Options.ExtraOpen, 0);

  // Z, O (Left from A through the end mark), then the end mark.
  for (int i = 0; i < 25; ++i) Press(VKey::Right);
  Press(VKey::Z);
  for (int i = 0; i < 11; ++i) Press(VKey::Left);
  Press(VKey::Z);
  Press(VKey::Left);                                // from O to N
  Press(VKey::X);                                   // back to O at position 1
  for (int i = 0; i < 15; ++i) Press(VKey::Right);  // O + 15 = end mark
  ASSERT_EQ(form_->Ranks.RankName[0][4][1], 29);
  Press(VKey::Z);
  EXPECT_EQ(form_->Scene, SceneId::TitleMenu);
  EXPECT_EQ(form_->Menu.MenuPos, 0);

  const auto b = Exit();
  ASSERT_EQ(b.size(), 165u);
  const size_t row4 = 5 + 8 * 4;
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + row4, b.begin() + row4 + 8),
            (std::vector<uint8_t>{0xDC, 0x05, 0, 0, 25, 28, 28, 10}));
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + 5, b.begin() + 13),
            (std::vector<uint8_t>{136, 19, 0, 0, 5, 14, 23, 26}));
  // BEL fell out; level 1 is untouched.
  EXPECT_EQ(b[5 + 8 * 3 + 7], 10);
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + 45 + 32, b.begin() + 45 + 40),
            (std::vector<uint8_t>{232, 3, 0, 0, 1, 4, 11, 5}));
}

TEST_F(Session, AnUnrankedRoundShowsItsTableForTwoSeconds) {
  Boot();
  StartLevel(1);
  struct Shot {
    uint32_t at;
    SceneId scene;
  };
  std::vector<Shot> shots;
  bool tableShown = false;
  fake_->onRepaint = [&](FakePlatform& f, const Bitmap& b) {
    shots.push_back({f.now, form_->Scene});
    if (form_->Scene == SceneId::RankAfterRound)
      tableShown = SameBlock(b, 0, 0, PartsSheet, 360, 300 + 32, 64, 32);
  };
  form_->Round.TimeLeft = 5;
  Answer(false);
  fake_->onRepaint = nullptr;
  ASSERT_EQ(form_->Scene, SceneId::TitleMenu);
  EXPECT_TRUE(tableShown) << "level 1's table";
  EXPECT_EQ(form_->Menu.MenuPos, 0);
  const auto over = fake_->sounds.back();
  ASSERT_EQ(over.path, dir_->str() + "snd/04.wav");
  uint32_t table = 0, title = 0;
  for (const Shot& s : shots) {
    if (s.scene == SceneId::RankAfterRound && table == 0) table = s.at;
    if (s.scene == SceneId::TitleMenu && title == 0) title = s.at;
  }
  ASSERT_NE(table, 0u);
  ASSERT_NE(title, 0u);
  // Four steps of 250 ms and the 1500 ms hold, then the table's 2000 ms.
  EXPECT_GE(table - over.at, 2500u);
  EXPECT_LT(table - over.at, 2500u + 12);
  EXPECT_GE(title - table, 2000u);
  EXPECT_LT(title - table, 2000u + 12);
  for (int r = 0; r < 5; ++r) EXPECT_EQ(form_->Ranks.RankScore[1][r], 5000 - 1000 * r) << "unchanged";
}

TEST_F(Session, TheOptionsChosenApplyToTheNextRoundAndAreSaved) {
  Boot();
  while (form_->Menu.MenuPos != 3) Press(VKey::Down);
  Press(VKey::Z);
  ASSERT_EQ(form_->Scene, SceneId::Options);
  Press(VKey::Z);  // full screen
  EXPECT_EQ(fake_->screen.width, 640);
  Press(VKey::Z);  // and back to the window
  EXPECT_EQ(fake_->screen.width, 1024);
  Press(VKey::Down);
  Press(VKey::Z);  // music 1 → 2
  Press(VKey::Down);
  Press(VKey::Z);  // sound off
  Press(VKey::Down);
  Press(VKey::Z);  // joystick on; none present, the keyboard stays
  Press(VKey::Down);
  Press(VKey::Z);  // the ranking view
  for (int i = 0; i < 3; ++i) Press(VKey::Z);
  ASSERT_EQ(form_->Scene, SceneId::Options);
  ASSERT_EQ(form_->Menu.MenuPos, 4);
  Press(VKey::Down);
  Press(VKey::Z);  // back
  ASSERT_EQ(form_->Scene, SceneId::TitleMenu);
  EXPECT_EQ(form_->Options.MusicMode, 2);
  EXPECT_EQ(form_->Options.SoundOn, 0);
  EXPECT_EQ(form_->Options.UseJoystick, 1);

  const size_t sounds = fake_->sounds.size();
  StartLevel(0);
  EXPECT_EQ(fake_->music.front(), "Open " + dir_->str() + "mus/01.mid");
  fake_->effectLength["00.wav"] = 3000;
  const uint32_t before = fake_->now;
  Press(VKey::Up);
  EXPECT_LT(fake_->now - before, 100u) << "no effect to wait for";
  EXPECT_EQ(form_->Menu.MenuPos, 3);
  EXPECT_EQ(fake_->sounds.size(), sounds) << "effects are off";

  // Leave by the title's exit item.
  form_->Round.TimeLeft = 0;
  Answer(false);
  ASSERT_EQ(form_->Scene, SceneId::TitleMenu);
  while (form_->Menu.MenuPos != 4) Press(VKey::Down);
  Press(VKey::Z);
  EXPECT_TRUE(fake_->closeRequested);
  const auto b = Exit();
  ASSERT_EQ(b.size(), 165u);
  EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 5), (std::vector<uint8_t>{0, 1, 0, 2, 0}));
}

}  // namespace
}  // namespace tilkana::testing
