// SPDX-License-Identifier: MIT
// Closing the window while a timed sequence holds the frame, through the
// game's own message loop: the sequence runs to its end, the frame ends, the
// loop returns at once and no further frame runs.
#include <functional>

#include "app/run.h"
#include "game_fixture.h"

namespace tilkana::testing {
namespace {

struct CloseCase {
  const char* name;
  // From the title: what leads into the sequence, with Z then held.
  std::function<void(GameTest&, TForm1&)> lead;
  // The effect that starts the sequence ("" for the opening, which is known by its scene).
  const char* effect;
  // What is left of the sequence after its first message pump.
  uint32_t remainingMs;
  int sceneAfter;
};

class CloseDuring : public GameTest, public ::testing::WithParamInterface<CloseCase> {
 public:
  void Lead(const CloseCase& c) { c.lead(*this, *form_); }
  void Level0() { StartLevel(0); }
};

TEST_P(CloseDuring, TheSequenceEndsThenTheLoopReturnsWithoutAnotherFrame) {
  const CloseCase& c = GetParam();
  Boot();
  Lead(c);
  const int stage = form_->Round.Stage;
  fake_->Hold(VKey::Z);
  uint32_t closedAt = 0;
  long pumps = 0;
  fake_->onPump = [&](FakePlatform& f) {
    if (++pumps > 2000000) f.Close();  // the sequence never began: fail below, not hang
    if (f.closeRequested) return;
    const bool inside =
        *c.effect == '\0'
            ? form_->Scene == SceneId::Busy
            : !f.sounds.empty() && f.sounds.back().path == dir_->str() + "snd/" + c.effect;
    if (inside) {
      closedAt = f.now;
      f.Close();
    }
  };
  const int repaintsBefore = fake_->repaints;
  RunMessageLoop(*form_);
  fake_->onPump = nullptr;
  ASSERT_NE(closedAt, 0u) << "the sequence never began";
  const uint32_t took = fake_->now - closedAt;
  EXPECT_GE(took, c.remainingMs - 10) << "the sequence was cut short";
  EXPECT_LE(took, c.remainingMs + 20) << "a frame ran after the close";
  EXPECT_EQ(form_->Scene, SceneId{c.sceneAfter});
  EXPECT_GT(fake_->repaints, repaintsBefore) << "the sequence showed its steps";
  EXPECT_TRUE(fake_->errors.empty()) << fake_->errors.front();
  if (c.sceneAfter == 3) {
    EXPECT_EQ(form_->Round.Stage, *c.effect == '\0' ? 1 : stage + 1);
  }
}

const CloseCase kCases[] = {
    // Four 250 ms panel steps and a 1000 ms hold, then the first question.
    {"TheOpening", [](GameTest&, TForm1&) {}, "", 2000, 3},
    // 1500 ms of answer animation at level 0, then the next question.
    {"TheAnswerAnimation",
     [](GameTest& t, TForm1& f) {
       static_cast<CloseDuring&>(t).Level0();
       f.Menu.MenuPos = f.Round.AnswerPos;
     },
     "02.wav", 1500, 3},
    // Four 250 ms steps and 2500 ms; 3800 points rank, so the name entry follows.
    {"TheClear",
     [](GameTest& t, TForm1& f) {
       static_cast<CloseDuring&>(t).Level0();
       f.Round.Stage = 25;
       f.Menu.MenuPos = f.Round.AnswerPos;
     },
     "05.wav", 3500, 4},
    // Four 250 ms steps, 1500 ms, and no rank: the table for 2000 ms, then the title.
    {"TheGameOver",
     [](GameTest& t, TForm1& f) {
       static_cast<CloseDuring&>(t).Level0();
       f.Round.TimeLeft = 5;
       f.Menu.MenuPos = (f.Round.AnswerPos + 1) % 4;
     },
     "04.wav", 4500, 1},
};

INSTANTIATE_TEST_SUITE_P(Sequences, CloseDuring, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, AClearClosedMidwaySavesTheOpenedFourthLevel) {
  Boot();
  StartLevel(0);
  form_->Round.Stage = 25;
  form_->Menu.MenuPos = form_->Round.AnswerPos;
  fake_->Hold(VKey::Z);
  fake_->onPump = [&](FakePlatform& f) {
    if (!f.sounds.empty() && f.sounds.back().path == dir_->str() + "snd/05.wav") f.Close();
  };
  RunMessageLoop(*form_);
  fake_->onPump = nullptr;
  form_->FormDestroy();
  destroyed_ = true;
  const auto saved = ReadBytes(Data("data.ktn"));
  ASSERT_EQ(saved.size(), 165u);
  EXPECT_EQ(saved[4], 1) << "the fourth level stays open";
}

}  // namespace
}  // namespace tilkana::testing
