// SPDX-License-Identifier: MIT
// The review after a round: whole rounds played into it and out, and the
// settings that turn it off.
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>

#include "app/command_line.h"
#include "app/settings.h"
#include "questions/question_source.h"
#include "questions/question_text.h"
#include "dictionary/kanji_dictionary.h"
#include "game_fixture.h"
#include "platform/sjis.h"
#include "review/review_layout.h"
#include "review/review_model.h"
#include "bmp/bmp_writer.h"

namespace tilkana::testing {
namespace {

std::string Sjis(const char* utf8) { return Utf8ToSjis(utf8).value(); }

// The log keeps candidates in Shift_JIS, whereas the model is compared with UTF-8 text below.
// answer and picked are positions 0 to 3 in the list, and picked is -1 when the clock ran out.
AskedQuestion Asked(const char* a, const char* b, const char* c, const char* d, int answer,
                    int picked) {
  return {{Sjis(a), Sjis(b), Sjis(c), Sjis(d)}, answer, picked};
}

TEST(ReviewSettings, ReviewOffInTheFileAndNoReviewOnTheCommandLine) {
  TempDir dir;
  const std::string path = dir.str() + "settings";
  std::string warning;
  // The temporary stream closes at the end of the statement, so the text is in the file before
  // LoadSettings opens it.
  std::ofstream(path) << "# mine\nreview = off\nscale=2\n";
  Settings s = LoadSettings(path, warning);
  EXPECT_TRUE(warning.empty());
  EXPECT_FALSE(s.review);
  EXPECT_EQ(s.scale, 2);
  // A change of scale keeps the player's review line.
  ASSERT_TRUE(SaveSettings(path, Settings{3, false}));
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  // Saving rewrites the known keys in the plain key=value form, which is why the spaces in the
  // review line are gone, and leaves the comment and the order of lines alone.
  EXPECT_EQ(text, "# mine\nreview=off\nscale=3\n");
  std::ofstream(path) << "review=maybe\n";
  // An unknown value falls back to review on, and the warning names the line it stands on.
  EXPECT_TRUE(LoadSettings(path, warning).review);
  EXPECT_NE(warning.find("line 1"), std::string::npos) << warning;

  EXPECT_FALSE(ParseCommandLine({}, "1").noReview);
  const CommandLine c = ParseCommandLine({"--no-review"}, "1");
  // -1 means that the command line asks for no early exit. The option takes no value, so
  // --no-review=1 ends with status 2.
  EXPECT_EQ(c.exitStatus, -1);
  EXPECT_TRUE(c.noReview);
  EXPECT_EQ(ParseCommandLine({"--no-review=1"}, "1").exitStatus, 2);
  EXPECT_NE(ParseCommandLine({"--help"}, "1").out.find("--no-review"), std::string::npos);
}

// Whole rounds on the fake face with the review on, as players get it.
class ReviewRound : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    form_->ReviewOn = true;
  }
  void Keep(const std::string& name) const { KeepShown("TILKANA_REVIEW_SHOTS", name); }
  // Whether the gold cursor frame stands around grid cell i.
  bool CursorAt(int i) const {
    using namespace review_layout;
    const int x = kGridX + kPitch * (i % 5) - 4, y = kGridY + kPitch * (i / 5) - 4;
    return fake_->shown.Pixel(x + 30, y + 1) == kGold;
  }
  bool GoldIn(int x, int y, int w, int h) const {
    for (int v = y; v < y + h; ++v)
      for (int u = x; u < x + w; ++u)
        if (fake_->shown.Pixel(u, v) == review_layout::kGold) return true;
    return false;
  }
  bool MissMarkAt(int i) const {
    using namespace review_layout;
    const int x = kGridX + kPitch * (i % 5), y = kGridY + kPitch * (i / 5);
    return fake_->shown.Pixel(x + 1, y + 30) == kRed;
  }
};

TEST_F(ReviewRound, AClearedRoundWithTwoMissesShowsThemAfterTheNameAndLeavesWithZ) {
  Boot();
  StartLevel(0);
  std::vector<std::string> answers;
  for (int q = 0; q < 25; ++q) {
    answers.push_back(form_->Round.ToiTable[form_->Round.ToiIndex].Moji[form_->Round.AnswerPos]);
    Answer(q != 1 && q != 6);
  }
  ASSERT_EQ(form_->Scene, SceneId::NameEntry);
  const RoundLog& log = form_->Log;
  ASSERT_EQ(log.asked.size(), 25u);
  for (int q = 0; q < 25; ++q) {
    const AskedQuestion& a = log.asked[q];
    EXPECT_EQ(a.candidates[a.answer], answers[q]) << q;
    EXPECT_EQ(a.Right(), q != 1 && q != 6) << q;
  }
  EXPECT_EQ(log.asked[1].picked, (log.asked[1].answer + 1) % 4);
  EXPECT_TRUE(log.cleared);
  EXPECT_EQ(log.finalScore, form_->Round.Score);
  EXPECT_EQ(log.clearBonus, form_->Round.TimeLeft * 100);
  EXPECT_EQ(log.stage, 26);

  // Three Z finish the name; the table stays two seconds, then the review.
  for (int k = 0; k < 3; ++k) Press(VKey::Z);
  ASSERT_EQ(form_->Scene, SceneId::Review);
  Frame();
  Keep("review_cleared");
  EXPECT_EQ(form_->ReviewPos, 1) << "the cursor starts on the first miss";
  EXPECT_TRUE(CursorAt(1));
  EXPECT_FALSE(CursorAt(0));
  EXPECT_TRUE(MissMarkAt(1));
  EXPECT_TRUE(MissMarkAt(6));
  EXPECT_FALSE(MissMarkAt(0));
  EXPECT_FALSE(MissMarkAt(24));
  // Under the figures, what is left to review today: nothing, as every
  // kanji of the round was just reviewed.
  EXPECT_TRUE(GoldIn(review_layout::kGridX, review_layout::kDueY, 300, 14));

  // The details come from the game's dictionary: every kanji of the game's
  // own sets has an entry.
  KanjiDictionary dictionary(Data("data/kanji.tsv").string());
  const ReviewModel m = MakeReview(log, [&](std::string_view k) { return dictionary.Lookup(k); });
  EXPECT_EQ(m.misses, 2);
  for (const ReviewItem& item : m.items) EXPECT_TRUE(item.answerEntry) << item.answer;
  ASSERT_TRUE(m.items[6].pickedEntry);
  EXPECT_FALSE(m.items[6].pickedEntry->meanings.empty());

  Press(VKey::Down);
  EXPECT_EQ(form_->ReviewPos, 6);
  EXPECT_TRUE(CursorAt(6));
  EXPECT_FALSE(CursorAt(1));
  Keep("review_cleared_down");
  Press(VKey::Left);
  Press(VKey::Left);
  EXPECT_EQ(form_->ReviewPos, 4);
  Press(VKey::Z);
  EXPECT_EQ(form_->Scene, SceneId::TitleMenu);
  EXPECT_EQ(form_->Menu.MenuPos, 0);
  Press(VKey::Z);
  EXPECT_EQ(form_->Scene, SceneId::Play) << "the title is live again: Z starts a round";
}

TEST_F(ReviewRound, ARoundLostToTheClockEndsInTheReviewWithTheTimeout) {
  Boot();
  StartLevel(0);
  Answer(false);
  ASSERT_TRUE(RunUntilScene(SceneId::Review, 5000));
  Frame();
  Keep("review_timeout");
  const RoundLog& log = form_->Log;
  // The question that was on screen when time ran out is logged too, so one answer gives two
  // entries.
  ASSERT_EQ(log.asked.size(), 2u);
  EXPECT_FALSE(log.asked[0].Right());
  EXPECT_EQ(log.asked[1].picked, -1) << "the clock ran out on the second";
  EXPECT_FALSE(log.cleared);
  EXPECT_EQ(log.stage, 2);
  EXPECT_EQ(log.finalScore, 0);
  EXPECT_EQ(form_->ReviewPos, 0);
  EXPECT_TRUE(MissMarkAt(0));
  EXPECT_TRUE(MissMarkAt(1));
  // Cells past the round's end hold no box.
  EXPECT_EQ(fake_->shown.Pixel(review_layout::kGridX + 30, review_layout::kGridY + 30 + 64),
            review_layout::kPanel);
  Press(VKey::Right);
  Press(VKey::Right);
  EXPECT_EQ(form_->ReviewPos, 0) << "two questions: Right wraps";
  Press(VKey::X);
  EXPECT_EQ(form_->Scene, SceneId::TitleMenu) << "X leaves too";
}

TEST_F(ReviewRound, AWrongAnswerRingsTheRightCandidateWhileItShowsAndOnlyWithTheReview) {
  constexpr uint32_t kRing = 0xFF6CC68Au;
  // Whether the ring stands around candidate j: its left side, mid-height.
  const auto ringed = [](const Bitmap& b, int j) { return b.Pixel(416, 25 + 80 * j + 30) == kRing; };
  for (bool review : {true, false}) {
    SCOPED_TRACE(review ? "review on" : "review off");
    MakeGame();
    form_->ReviewOn = review;
    Boot();
    StartLevel(0);
    for (bool right : {true, false}) {
      const int answer = form_->Round.AnswerPos;
      const int target = right ? answer : (answer + 1) % 4;
      while (form_->Menu.MenuPos != target) Press(VKey::Down);
      int frames = 0, ringFrames = 0, elsewhere = 0;
      fake_->onRepaint = [&](FakePlatform&, const Bitmap& b) {
        ++frames;
        ringFrames += ringed(b, answer) ? 1 : 0;
        for (int j = 0; j < 4; ++j) elsewhere += j != answer && ringed(b, j) ? 1 : 0;
      };
      fake_->Hold(VKey::Z);
      Frame();  // the whole answer, and the next question at the frame's end
      fake_->onRepaint = nullptr;
      const int tiles = form_->Round.TileCount;
      EXPECT_EQ(frames, tiles + 1) << "one frame a tile, then the next question";
      EXPECT_EQ(ringFrames, review && !right ? tiles : 0) << (right ? "right" : "wrong");
      EXPECT_EQ(elsewhere, 0);
      fake_->Release(VKey::Z);
      Frame();  // the next question
      for (int j = 0; j < 4; ++j) EXPECT_FALSE(ringed(fake_->shown, j)) << "the ring goes with the answer";
    }
  }
}

TEST_F(ReviewRound, ReviewOffShowsTheSameFramesButForTheRingUpToTheTableThenTheTitle) {
  // Two games on the same seed, one with the review and one without, on a
  // file of 25 lines: a bank's round follows the memory schedule only with
  // the review, so only such a file draws alike in both.
  std::vector<uint64_t> on, off;
  for (bool review : {true, false}) {
    MakeGame();
    form_->ReviewOn = review;
    const std::vector<std::string> lines =
        SplitLines(ReadQuestionFile(dir_->str() + "data/" + QuestionFileName(0)));
    std::string text;
    for (int i = 0; i < kQuestionsPerFile; ++i) text += lines.at(i) + "\r\n";
    Scramble(text, kQuestionKey);
    std::filesystem::create_directories(dir_->path() / "own");
    WriteBytes(dir_->path() / "own" / QuestionFileName(0), {text.begin(), text.end()});
    form_->QuestionsDir = (dir_->path() / "own").string();
    std::vector<uint64_t>& frames = review ? on : off;
    // Every pixel but the squares where the review's game rings the right
    // candidate of a wrong answer, and the title's right-hand keys, where
    // it names the study screen's key.
    TForm1* form = form_.get();
    fake_->onRepaint = [&frames, form](FakePlatform&, const Bitmap& b) {
      const bool title = form->Scene == SceneId::TitleMenu;
      uint64_t h = 1469598103934665603ull;
      for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
          const int j = (y - 19) / 80;
          if (x >= 414 && x < 486 && y >= 19 && j < 4 && y < 25 + 80 * j + 66) continue;
          if (title && x >= 400 && x < 600 && y >= 459) continue;
          h = (h ^ b.Pixel(x, y)) * 1099511628211ull;
        }
      frames.push_back(h);
    };
    Boot();
    StartLevel(0);
    for (int q = 0; q < 4; ++q) Answer(false);
    ASSERT_EQ(form_->Scene, review ? SceneId::Review : SceneId::TitleMenu);
    fake_->onRepaint = nullptr;
  }
  // Without the review the last frame is the title, where the review's
  // game shows the review; the ring has a test of its own.
  ASSERT_EQ(on.size(), off.size());
  ASSERT_GE(off.size(), 2u);
  EXPECT_TRUE(std::equal(on.begin(), on.end() - 1, off.begin()));
  EXPECT_NE(on.back(), off.back());
}

TEST_F(ReviewRound, TheKanjiWithTheMostReadingsShowThemAll) {
  // A round of kanji with many readings, drawn as the game draws it.
  Boot();
  form_->Log = RoundLog{};
  form_->Log.asked = {Asked("分", "行", "通", "下", 0, 1), Asked("分", "行", "通", "下", 3, 3),
                      Asked("生", "細", "戚", "損", 0, 3), Asked("生", "細", "戚", "損", 2, 0),
                      Asked("生", "細", "戚", "損", 1, -1), Asked("通", "下", "生", "行", 1, 2)};
  form_->EnterScene(SceneId::Review);
  for (int i = 0; i < 6; ++i) {
    Frame();
    Keep("review_readings_" + std::to_string(i));
    EXPECT_EQ(form_->ReviewPos, i);
    Press(VKey::Right);
  }
  EXPECT_EQ(form_->ReviewPos, 0);
  EXPECT_TRUE(fake_->errors.empty());
}

// The last wait before the review, from its start to the first message
// pump of the next screen, with Z still held from the press that led there, let go 100 ms in and
// pressed again 300 ms in.
class ReviewWait : public ReviewRound {
 protected:
  uint32_t WaitThenZ(SceneId waiting, const std::function<void()>& lastPress) {
    std::optional<uint32_t> start, next;
    fake_->onPump = [&](FakePlatform& f) {
      if (!start && form_->Scene == waiting) start = f.now;
      if (!start) return;
      if (!next && form_->Scene != waiting) next = f.now;
      if (f.now - *start >= 300)
        f.Hold(VKey::Z);
      else if (f.now - *start >= 100)
        f.Release(VKey::Z);
    };
    lastPress();
    fake_->onPump = nullptr;
    EXPECT_TRUE(start && next);
    return start && next ? *next - *start : 0;
  }
};

TEST_F(ReviewWait, ZAfterALostRoundsTableGoesOnToTheReviewAtOnceAndOnlyWithTheReview) {
  for (bool review : {true, false}) {
    for (bool byClock : {false, true}) {
      SCOPED_TRACE(std::string(review ? "review on" : "review off") + (byClock ? ", clock" : ", answer"));
      MakeGame();
      form_->ReviewOn = review;
      Boot();
      StartLevel(0);
      for (int q = 0; q < 3; ++q) Answer(false);
      while (form_->Menu.MenuPos == form_->Round.AnswerPos) Press(VKey::Down);
      const uint32_t waited = WaitThenZ(SceneId::RankAfterRound, [&] {
        if (byClock)
          RunUntilScene(SceneId::RankAfterRound, 20000);  // its last seconds run out
        else
          Press(VKey::Z);
      });
      Frames(3);  // Z still held
      if (review) {
        EXPECT_GE(waited, 300u);
        EXPECT_LT(waited, 400u);
        EXPECT_EQ(form_->Scene, SceneId::Review) << "the press that skipped does not leave the review";
      } else {
        EXPECT_GE(waited, 2000u) << "without the review the table stays its two seconds";
        EXPECT_EQ(form_->Scene, SceneId::TitleMenu);
      }
    }
  }
}

TEST_F(ReviewWait, ZAfterTheNameGoesOnToTheReviewAtOnceAndOnlyWithTheReview) {
  for (bool review : {true, false}) {
    SCOPED_TRACE(review ? "review on" : "review off");
    MakeGame();
    form_->ReviewOn = review;
    Boot();
    StartLevel(0);
    for (int q = 0; q < 25; ++q) Answer(true);
    ASSERT_EQ(form_->Scene, SceneId::NameEntry);
    Press(VKey::Z);
    Press(VKey::Z);
    // The third Z finishes the name; the name's hold follows in the same frame.
    const uint32_t waited = WaitThenZ(SceneId::NameEntry, [&] { Press(VKey::Z); });
    if (review) {
      EXPECT_GE(waited, 300u);
      EXPECT_LT(waited, 400u);
      EXPECT_EQ(form_->Scene, SceneId::Review);
    } else {
      EXPECT_GE(waited, 2000u);
      EXPECT_EQ(form_->Scene, SceneId::TitleMenu);
    }
  }
}

TEST_F(ReviewRound, WithoutTheDictionaryEveryEntryIsADashAndTheGameGoesOn) {
  // Points the dictionary at a path that does not exist. The game has to treat it as one without
  // entries: no error message, and a review that still lists all the questions.
  form_->Dictionary = std::make_unique<KanjiDictionary>(dir_->str() + "no/kanji.tsv");
  Boot();
  StartLevel(0);
  for (int q = 0; q < 4; ++q) Answer(false);
  ASSERT_EQ(form_->Scene, SceneId::Review);
  Frame();
  Keep("review_no_dictionary");
  EXPECT_TRUE(fake_->errors.empty()) << fake_->errors.front();
  const ReviewModel m =
      MakeReview(form_->Log, [&](std::string_view k) { return form_->Dictionary->Lookup(k); });
  ASSERT_EQ(m.items.size(), 4u);
  for (const ReviewItem& item : m.items) {
    EXPECT_FALSE(item.answerEntry);
    EXPECT_FALSE(item.pickedEntry);
  }
  // The answer still shows large, with one dash where the meanings go.
  EXPECT_EQ(fake_->shown.Pixel(review_layout::kDetailX + 2, review_layout::kBigY + 2),
            review_layout::kCream);
  Press(VKey::Z);
  EXPECT_EQ(form_->Scene, SceneId::TitleMenu);
}

TEST_F(ReviewRound, TheSettingsFileAndTheCommandLineTurnItOff) {
  const std::string path = dir_->str() + "settings";
  struct Case {
    const char* file;
    bool noReview;
    bool on;
  };
  // noReview beats the file, so review=on together with it gives off. An empty file, or one that
  // sets other keys, leaves the review on.
  for (const Case& c : {Case{"", false, true}, Case{"review=off\n", false, false},
                        Case{"review=on\n", true, false}, Case{"scale=2\n", false, true}}) {
    std::ofstream(path) << c.file;
    CommandLine cl;
    cl.noReview = c.noReview;
    // Starts from the opposite value, so the check cannot pass unless Apply really sets it.
    form_->ReviewOn = !c.on;
    RunSettings(path).Apply(cl, *form_);
    EXPECT_EQ(form_->ReviewOn, c.on) << c.file << c.noReview;
  }
}

}  // namespace
}  // namespace tilkana::testing
