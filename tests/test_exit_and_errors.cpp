// SPDX-License-Identifier: MIT
// The program's whole run on the fake face: its exit status, the error box
// for errors of frames, of window messages and of the loop itself, the
// detail that only the log line shows, and a start without a font.
#include <filesystem>

#include "app/run.h"
#include "game_fixture.h"
#include "platform/clock.h"
#include "platform/error.h"

namespace tilkana::testing {
namespace {

namespace fs = std::filesystem;

class ProgramRun : public GameTest {
 protected:
  void SetUp() override {
    MakeGame(/*copyData=*/true);
    destroyed_ = true;  // RunApplication has a form of its own
  }
  // Runs the program; the player closes the window once `closeAfterMs` of
  // virtual time have gone by.
  int Run(uint32_t closeAfterMs, std::function<void(FakePlatform&)> script = nullptr) {
    const uint32_t end = fake_->now + closeAfterMs;
    fake_->onPump = [end, script](FakePlatform& f) {
      if (script) script(f);
      if (!TickPast(end, f.now)) f.Close();  // wrap-safe: now >= end
    };
    // A loop waiting for messages that never come still lets time pass.
    fake_->onWait = [](FakePlatform& f) { f.now += 10; };
    return RunApplication(fake_->Get());
  }
  bool Saved() { return fs::exists(Data("data.ktn")); }
};

TEST_F(ProgramRun, ClosingTheWindowExitsWithZeroAndSaves) {
  EXPECT_EQ(Run(8000), 0);
  EXPECT_TRUE(fake_->errors.empty());
  EXPECT_TRUE(Saved());
}

TEST_F(ProgramRun, AFailedStartIsShownClosedWithZeroAndWritesNothing) {
  fs::remove(Data("lc/mo00.lc"));
  EXPECT_EQ(Run(3000), 0) << "the player closed the window";
  ASSERT_EQ(fake_->errors.size(), 1u);
  EXPECT_EQ(fake_->errors[0], "Tilkana: ファイル " + Data("lc/mo00.lc").string() + " は開けません");
  EXPECT_FALSE(Saved());
}

TEST_F(ProgramRun, AnErrorWhileMessagesAreHandledIsShownAndTheGameGoesOn) {
  // On the title, one message pass fails; then the player moves the cursor.
  const uint32_t at = fake_->now + 4000;
  bool thrown = false;
  Bitmap before;
  const int status = Run(8000, [&](FakePlatform& f) {
    if (!thrown && TickPast(f.now, at)) {
      thrown = true;
      before = f.shown;
      f.Hold(VKey::Down);
      throw GameError("曲を開けません", "/somewhere/mus/01.mid");
    }
  });
  EXPECT_EQ(status, 0);
  ASSERT_EQ(fake_->errors.size(), 1u);
  EXPECT_EQ(fake_->errors[0], "Tilkana: 曲を開けません");
  EXPECT_EQ(fake_->errorDetails[0], "/somewhere/mus/01.mid");
  EXPECT_NE(fake_->shown.Pixels(), before.Pixels()) << "the title still answers";
  EXPECT_TRUE(Saved());
}

TEST_F(ProgramRun, AnErrorOfTheLoopsOwnMessagePassIsShownAndTheLoopGoesOn) {
  // After a failed start no frame runs: every message pass is the loop's.
  fs::remove(Data("lc/mo00.lc"));
  int failures = 0, passes = 0;
  const int status = Run(3000, [&](FakePlatform&) {
    ++passes;
    if (passes % 5 == 0 && failures < 2) {
      ++failures;
      throw GameError("曲を開けません");
    }
  });
  EXPECT_EQ(status, 0) << "the player closed the window";
  EXPECT_EQ(failures, 2);
  ASSERT_EQ(fake_->errors.size(), 3u);
  EXPECT_EQ(fake_->errors[2], "Tilkana: 曲を開けません");
  EXPECT_GT(passes, 10);
}

TEST_F(ProgramRun, AnErrorEscapingTheLoopIsShownSavesAndExitsNonZero) {
  // Without the title picture the boot frame fails and the loop waits for
  // a message; the wait itself then fails.
  fs::remove(Data("lc/title.lc"));
  fake_->onWait = nullptr;
  const uint32_t end = fake_->now + 60000;
  fake_->onPump = [end](FakePlatform& f) {
    if (!TickPast(end, f.now)) f.Close();  // wrap-safe: now >= end
  };
  fake_->onWait = [](FakePlatform&) { throw std::runtime_error("the display went away"); };
  EXPECT_EQ(RunApplication(fake_->Get()), 1);
  ASSERT_EQ(fake_->errors.size(), 2u);
  EXPECT_EQ(fake_->errors[1], "Tilkana: the display went away");
  EXPECT_TRUE(Saved()) << "what was loaded is saved";
}

TEST_F(ProgramRun, AThrownValueThatIsNoErrorShowsAnEmptyMessageAndExitsNonZero) {
  fs::remove(Data("lc/mo00.lc"));
  fake_->onWait = [](FakePlatform&) { throw 42; };
  EXPECT_EQ(RunApplication(fake_->Get()), 1);
  ASSERT_EQ(fake_->errors.size(), 2u);
  EXPECT_EQ(fake_->errors[1], "Tilkana: ");
  EXPECT_FALSE(Saved()) << "nothing was loaded, so nothing is written";
}

TEST_F(ProgramRun, ABadPictureNamesItsFileOnlyInTheDetail) {
  WriteBytes(Data("lc/mo02.lc"), {'B', 'M', 1, 2, 3});
  Run(3000);
  ASSERT_EQ(fake_->errors.size(), 1u);
  EXPECT_EQ(fake_->errors[0], "Tilkana: ビットマップイメージが不正です");
  EXPECT_EQ(fake_->errorDetails[0], Data("lc/mo02.lc").string());
}

TEST(ErrorDetail, TheLogLineAddsTheDetailInBrackets) {
  EXPECT_EQ(WithDetail("ビットマップイメージが不正です", "/g/lc/mo01.lc"),
            "ビットマップイメージが不正です (/g/lc/mo01.lc)");
  EXPECT_EQ(WithDetail("text", ""), "text");
  EXPECT_EQ(WithDetail("", "detail"), "detail");
}

// A text renderer that finds no font at all.
class NoFonts : public TextRenderer {
 public:
  void TextOut(Bitmap&, int, int, std::string_view) override {}
  void PrepareFont(const Font&) override { throw GameError("日本語フォントが見つかりません"); }
};

TEST_F(GameTest, WithoutAFontTheStartFailsLikeAMissingPicture) {
  NoFonts none;
  Platform p = fake_->Get();
  Platform withoutFonts{p.clock,   p.window,  p.input, p.effects, p.player,
                        p.display, p.dialogs, none,    p.images};
  const std::vector<uint8_t> save(165, 7);
  WriteBytes(Data("data.ktn"), save);
  {
    TForm1 form(withoutFonts);
    CreateForm(form);
    EXPECT_FALSE(form.IdleHooked) << "no frame runs, so no round freezes later";
    EXPECT_FALSE(form.SaveLoaded);
    form.FormDestroy();
  }
  ASSERT_EQ(fake_->errors.size(), 1u);
  EXPECT_EQ(fake_->errors[0], "Tilkana: 日本語フォントが見つかりません");
  EXPECT_EQ(ReadBytes(Data("data.ktn")), save);
  destroyed_ = true;
}

}  // namespace
}  // namespace tilkana::testing
