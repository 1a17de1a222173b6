// SPDX-License-Identifier: MIT
// Whole rounds played frame by frame on the fake platform.
#include "game_fixture.h"

namespace tilkana::testing {
namespace {

class RoundTest : public GameTest {};

// The clock keeps running while these answers are given, so the expected score is summed from the
// time actually left rather than from fixed numbers.
TEST_F(RoundTest, TwentyFiveRightAnswersAtLevelZeroClearTheRound) {
  Boot();
  StartLevel(0);
  EXPECT_EQ(form_->Round.TileCount, 9);
  EXPECT_EQ(form_->Round.ToiCount, 25);
  int expected = 0;
  std::set<int> asked;
  for (int q = 0; q < 25; ++q) {
    ASSERT_EQ(form_->Scene, SceneId::Play);
    ASSERT_EQ(form_->Round.Stage, q + 1);
    asked.insert(form_->Round.ToiIndex);
    // TimeLeft must be read before Answer, which changes it: ten points for each second left, so a
    // first answer at 30 s earns 300.
    expected += form_->Round.TimeLeft * 10;
    Answer(true);
  }
  EXPECT_EQ(asked.size(), 25u) << "no question repeats within a round";
  EXPECT_EQ(form_->Round.TimeLeft, 60);
  // Clearing adds 100 points for each second left. At 60 s that is 6000, which alone beats the
  // 5000 at the top of the table, so rank 0 holds whatever the ticks took.
  EXPECT_EQ(form_->Round.Score, expected + 60 * 100);
  EXPECT_EQ(form_->Round.Stage, 26);
  EXPECT_EQ(form_->Options.ExtraOpen, 1);
  EXPECT_EQ(form_->Scene, SceneId::NameEntry) << "the result beats FOX 5000";
  EXPECT_EQ(form_->Entry.EntryRank, 0);
  EXPECT_EQ(form_->Ranks.RankScore[0][0], form_->Round.Score);
  EXPECT_EQ(form_->Ranks.RankStage[0][0], 26);
  EXPECT_EQ(form_->Ranks.RankScore[0][1], 5000);
  EXPECT_EQ(fake_->music, (std::vector<std::string>{"Open " + dir_->str() + "mus/01g.mid",
                                                      "Play notify", "Stop"}));
}

TEST_F(RoundTest, LevelThreeHasAHundredTilesAndFourAndAHalfSecondAnswers) {
  Boot();
  form_->Options.ExtraOpen = 1;
  form_->TitleDraw();
  StartLevel(3);
  EXPECT_EQ(form_->Round.TileCount, 100);
  EXPECT_EQ(form_->Round.ToiCount, 100);
  for (int q = 0; q < 25; ++q) {
    while (form_->Menu.MenuPos != form_->Round.AnswerPos) Press(VKey::Down);
    // Z is held by hand for one frame instead of calling Answer, so that the time measured covers
    // the answering frame and nothing else.
    fake_->Hold(VKey::Z);
    const uint32_t before = fake_->now;
    Frame();
    const uint32_t took = fake_->now - before;
    fake_->Release(VKey::Z);
    // The 25th answer ends the round, so its frame runs on into the clear and has no comparable
    // length.
    if (q < 24) {
      EXPECT_GE(took, 4500u);
      EXPECT_LT(took, 4600u);
    }
    Frame();
  }
  EXPECT_EQ(form_->Round.Stage, 26);
  EXPECT_EQ(form_->Scene, SceneId::NameEntry);
}

TEST_F(RoundTest, FourWrongAnswersFromThirtySecondsEndInGameOverOnTheFourth) {
  Boot();
  StartLevel(0);
  // A wrong answer costs 10 s, and a clock at exactly 0 is still in play. The fourth takes it
  // below zero, which ends the round and leaves TimeLeft at 0.
  const int expectTime[] = {20, 10, 0};
  for (int q = 0; q < 3; ++q) {
    Answer(false);
    ASSERT_EQ(form_->Scene, SceneId::Play);
    EXPECT_EQ(form_->Round.TimeLeft, expectTime[q]);
  }
  Answer(false);
  EXPECT_EQ(form_->Round.Stage, 4);
  EXPECT_EQ(form_->Round.TimeLeft, 0);
  EXPECT_EQ(form_->Round.Score, 0);
  EXPECT_EQ(form_->Options.ExtraOpen, 0);
  EXPECT_EQ(form_->Scene, SceneId::TitleMenu) << "score 0 does not rank: table, then title";
  EXPECT_EQ(form_->Menu.MenuPos, 0);
  ASSERT_GE(fake_->sounds.size(), 1u);
  EXPECT_EQ(fake_->sounds.back().path, dir_->str() + "snd/04.wav");
}

TEST_F(RoundTest, ARoundLostToTheClockEndsAfterThirtyOneTicks) {
  Boot();
  StartLevel(0);
  const uint32_t start = fake_->now;
  ASSERT_TRUE(RunUntilScene(SceneId::TitleMenu, 5000));
  const uint32_t took = fake_->now - start;
  // 31 ticks, the game over (about 2.5 s) and the 2 s table, counted from
  // just after the first question was set up.
  EXPECT_GT(took, 31000u + 4500u - 100);
  // Thirty ticks bring 30 s down to 0 and the 31st goes below. The bounds come to 35400 and 36600
  // ms.
  EXPECT_LT(took, 32000u + 4600u);
  EXPECT_EQ(form_->Round.Stage, 1);
  EXPECT_EQ(form_->Options.ExtraOpen, 0);
}

TEST_F(RoundTest, AWrongTwentyFifthAnswerStillClears) {
  Boot();
  StartLevel(0);
  for (int q = 0; q < 24; ++q) Answer(true);
  Answer(false);
  EXPECT_EQ(form_->Round.Stage, 26);
  // The right answers had filled the clock to its 60 s ceiling, and the miss takes 10.
  EXPECT_EQ(form_->Round.TimeLeft, 50);
  EXPECT_EQ(form_->Options.ExtraOpen, 1);
}

TEST_F(RoundTest, TilesSnapHomeEveryFifthTickAndStayHome) {
  Boot();
  StartLevel(0);
  std::vector<int> fixedAtTick;
  int lastTime = form_->Round.TimeLeft;
  while (form_->Scene == SceneId::Play && form_->Round.TimeLeft > 0) {
    Frame();
    // A changed TimeLeft is how the loop notices a tick, since many frames pass between two ticks.
    if (form_->Round.TimeLeft != lastTime) {
      lastTime = form_->Round.TimeLeft;
      fixedAtTick.push_back(form_->Round.FixedCount);
      for (int t = 0; t < form_->Round.TileCount; ++t)
        if (form_->Round.TileFixed[t]) {
          EXPECT_EQ(form_->Round.TilePos[t], t);
        }
    }
  }
  // Counting down from 30 to 0 gives 30 samples. The check must stop the test here, because the
  // loop below indexes that far.
  ASSERT_GE(fixedAtTick.size(), 30u);
  for (size_t tick = 1; tick <= 30; ++tick)
    EXPECT_EQ(fixedAtTick[tick - 1], std::min<int>(static_cast<int>(tick) / 5, 9)) << tick;
}

}  // namespace
}  // namespace tilkana::testing
