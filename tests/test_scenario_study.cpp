// SPDX-License-Identifier: MIT
// The study screen played on the fake face: reached from the title and the
// command line, its map's cursor and panel, a practice round off the clock
// and back, today's set scored once a day and the same for everyone.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>

#include "app/command_line.h"
#include "app/settings.h"
#include "base/sheet_layout.h"
#include "bmp/bmp_writer.h"
#include "game/key_line.h"
#include "game_fixture.h"
#include "gfx/bitmaps.h"
#include "platform/sdl/image_file.h"
#include "platform/sjis.h"
#include "progress/progress_file.h"
#include "questions/question_source.h"
#include "questions/question_text.h"
#include "review/review_layout.h"
#include "review/stroke_view.h"
#include "round/daily_set.h"
#include "schedule/calendar_day.h"
#include "study/study_screen_draw.h"

namespace tilkana::testing {
namespace {

namespace fs = std::filesystem;

// A local date and hour as the calendar time.
int64_t LocalTime(int year, int month, int day, int hour) {
  // struct tm counts years from 1900 and months from 0, so 2027, 1, 3 goes in as 127, 0, 3.
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  // A negative value leaves it to mktime to work out whether summer time holds on that date, so
  // the hour asked for is the local hour all year round.
  t.tm_isdst = -1;
  return std::mktime(&t);
}

// Literals here are UTF-8 while the question table and the history hold Shift-JIS bytes, so a
// kanji must go through this before it is compared with either.
std::string K(const char* utf8) { return Utf8ToSjis(utf8).value(); }

// One question as the player saw it: the four candidates in their places
// and where the answer stood.
struct Seen {
  std::array<std::string, 4> candidates;
  int answer;
  // Compares the candidates place by place, so the same four kanji in another order, or with the
  // answer elsewhere, count as a different question.
  bool operator==(const Seen&) const = default;
};

// Starts each test with the review on and the calendar at noon on 3 January 2027. A test that
// needs the plain title turns the review off before it boots.
class StudyScene : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    form_->ReviewOn = true;
    fake_->calendar = LocalTime(2027, 1, 3, 12);
  }
  // Makes another game within one test. The settings from SetUp are given again here because they
  // belong to the game being set up, and they must stand before Create runs.
  void MakeHome(int64_t calendar) {
    MakeGame();
    form_->ReviewOn = true;
    fake_->calendar = calendar;
  }
  void Keep(const std::string& name) const { KeepShown("TILKANA_STUDY_SHOTS", name); }
  // A failed ASSERT returns from this helper only, so callers wrap it in ASSERT_NO_FATAL_FAILURE
  // to stop the test itself.
  void OpenStudy() {
    Boot();
    Press(VKey::S);
    ASSERT_EQ(form_->Scene, SceneId::Study) << (fake_->errors.empty() ? "" : fake_->errors.back());
  }
  // The view the screen drew, to find its cells.
  StudyView View() {
    // Built anew from the present cursor, history and date at each call, so call it after the key
    // press whose result is being checked.
    return MakeStudyView(form_->StudyAt, *form_->StudyKanji, form_->History,
                         LocalDay(fake_->calendar), {}, {});
  }
  // Looks for the cursor's colour three pixels left of and above the cell's corner, where its
  // frame runs outside the cell. A cell with an empty rectangle gives false before any pixel is
  // read.
  bool CursorOn(int cell) {
    const Rect r = CellRect(View(), cell);
    return r.right > r.left && fake_->shown.Pixel(r.left - 3, r.top - 3) == study_layout::kCursor;
  }
  // Returns copies, so what was seen stays valid after the round moves on. Read it before Answer,
  // which goes on to the next question.
  Seen Current() const {
    const MDATA& record = form_->Round.ToiTable[form_->Round.ToiIndex];
    return {record.Moji, form_->Round.AnswerPos};
  }
  // Plays the round on screen to its end, answering every `wrongEvery`th
  // question wrong (0: none); what was asked, in order.
  std::vector<Seen> PlayOut(int wrongEvery = 0) {
    std::vector<Seen> seen;
    // The scene is tested as well as the count, so a round that ends early gives a shorter list,
    // and callers check the size to prove that all 25 were played.
    for (int q = 0; q < 25 && form_->Scene == SceneId::Play; ++q) {
      seen.push_back(Current());
      // With 4, questions 4, 8 and so on to 24 are wrong, six in all; with 1, every one is wrong.
      // The test for 0 comes first and keeps the remainder from dividing by zero.
      Answer(wrongEvery == 0 || (q + 1) % wrongEvery != 0);
    }
    return seen;
  }
  // Reads the saved file rather than the game's own history, so a check on it proves that the
  // round was written out.
  ParsedProgress OnDisk() {
    const std::vector<uint8_t> b = ReadBytes(Data("progress.txt"));
    return ParseProgress(std::string(b.begin(), b.end()));
  }
};

TEST_F(StudyScene, STheTitleNamesOpensTheMapAndXGoesBack) {
  Boot();
  // The title's right-hand keys name the way in.
  const layout::Box strip = layout::TitleStudyKeys(false);
  EXPECT_TRUE(SameBlock(fake_->shown, layout::TitleKeysX(1), layout::kTitleKeysY, PartsSheet,
                        strip.x, strip.y, strip.w, strip.h));
  Keep("title_study");
  Press(VKey::S);
  ASSERT_EQ(form_->Scene, SceneId::Study);
  Keep("study_map");
  EXPECT_TRUE(CursorOn(0));
  EXPECT_FALSE(form_->StudyKanji->at(0).empty()) << "the map's kanji from the kanji table";
  Press(VKey::X);
  EXPECT_EQ(form_->Scene, SceneId::TitleMenu);
  EXPECT_EQ(form_->Menu.MenuPos, 0);
}

TEST_F(StudyScene, WithAControllerTheTitleNamesItsNorthButtonWhichOpensTheMap) {
  fake_->joystickPresent = true;
  fake_->joyCaps = {0, 100, 0, 100};
  // The middle of the 0 to 100 range on both axes, so no direction is held while the buttons are
  // tried.
  fake_->joy = {50, 50, 0};
  Boot();
  form_->Options.UseJoystick = 1;
  // The title was drawn during Boot, before the joystick option was set, so it has to be drawn
  // again to show the controller's strip.
  form_->TitleDraw();
  Frame();
  const layout::Box strip = layout::TitleStudyKeys(true);
  EXPECT_TRUE(SameBlock(fake_->shown, layout::TitleKeysX(1), layout::kTitleKeysY, PartsSheet,
                        strip.x, strip.y, strip.w, strip.h));
  fake_->joy = {50, 50, JOY_BUTTON3};
  Frame();
  // A frame with the button up ends the press, so that the next one counts as a new press.
  fake_->joy = {50, 50, 0};
  Frame();
  EXPECT_EQ(form_->Scene, SceneId::Study);
  Keep("study_pad");
  // Its key line names the controller's buttons, not the keyboard's.
  const auto footerHolds = [&](layout::PadButton b) {
    // Tries each position in the footer where the whole picture fits, so the check does not depend
    // on how the key line is spaced.
    const layout::Box pic = layout::PadButtonPicture(b);
    for (int y = 457; y + pic.h <= 480; ++y)
      for (int x = 0; x + pic.w <= 640; ++x)
        if (SameBlock(fake_->shown, x, y, PartsSheet, pic.x, pic.y, pic.w, pic.h)) return true;
    return false;
  };
  for (const auto b : {layout::PadButton::Pad, layout::PadButton::South, layout::PadButton::North,
                       layout::PadButton::East})
    EXPECT_TRUE(footerHolds(b)) << static_cast<int>(b);
  // The north button is the next pane there.
  fake_->joy = {50, 50, JOY_BUTTON3};
  Frame();
  fake_->joy = {50, 50, 0};
  Frame();
  EXPECT_EQ(form_->StudyAt.pane, StudyPane::LookAlikes);
  // Button 2 is Back, as everywhere.
  fake_->joy = {50, 50, JOY_BUTTON2};
  Frame();
  EXPECT_EQ(form_->Scene, SceneId::TitleMenu);
}

// Both languages' sheets letter the study strips on the title's own ground.
TEST(StudyData, TheTitlesStudyStripsHaveInkOnTheTitlesGround) {
  for (const char* lang : {"", "ja/"}) {
    const std::string dir = std::string(TILKANA_DATA_DIR) + "lc/" + lang;
    const Bitmap parts = LoadBitmapFile(dir + "mo00.lc"), title = LoadBitmapFile(dir + "title.lc");
    // Checked before any pixel is read: a sheet without the study strips would be too short to
    // hold them.
    ASSERT_GE(parts.Height(), layout::kPartsWithStudyKeysH) << lang;
    for (const bool pad : {false, true}) {
      const layout::Box b = layout::TitleStudyKeys(pad);
      // Counts the strip's pixels that differ from the title at the very place where it is drawn.
      // Lettering gives many; the corner pixel, which must match, shows that the ground is the
      // same.
      int ink = 0;
      for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x)
          ink += parts.Pixel(b.x + x, b.y + y) !=
                 title.Pixel(layout::TitleKeysX(1) + x, layout::kTitleKeysY + y);
      EXPECT_GT(ink, 80) << lang << pad;
      EXPECT_EQ(parts.Pixel(b.x, b.y), title.Pixel(layout::TitleKeysX(1), layout::kTitleKeysY));
    }
  }
}

TEST_F(StudyScene, WithTheReviewOffTheTitleIsTheGamesOwnAndSDoesNothing) {
  form_->ReviewOn = false;
  Boot();
  const layout::Box right{layout::TitleKeysX(1), layout::kTitleKeysY, 200, 21};
  // The title picture is compared with the same area of itself on screen, so anything drawn over
  // the right-hand keys would show.
  EXPECT_TRUE(SameBlock(fake_->shown, right.x, right.y, *TitleImage, right.x, right.y,
                        right.w, right.h));
  Press(VKey::S);
  EXPECT_EQ(form_->Scene, SceneId::TitleMenu);
  // Nor does S spend the latch: Down still moves at once.
  fake_->Hold(VKey::S);
  Frame();
  fake_->Hold(VKey::Down);
  Frame();
  EXPECT_EQ(form_->Menu.MenuPos, 1) << "S is not read on the plain title";
}

TEST_F(StudyScene, TheCursorMovesOverTheMapAndThePanelFollowsIt) {
  ASSERT_NO_FATAL_FAILURE(OpenStudy());
  // A copy, since the next key press draws the screen anew.
  const Bitmap before = fake_->shown;
  Press(VKey::Right);
  EXPECT_EQ(form_->StudyAt.cursor, 1);
  EXPECT_TRUE(CursorOn(1));
  EXPECT_FALSE(CursorOn(0));
  // The panel (right of the map) shows the new kanji.
  EXPECT_FALSE(SameBlock(fake_->shown, 380, 60, before, 380, 60, 240, 120));
  Press(VKey::Down);
  // Down moves by one whole row. The width is taken from the view, so the check holds for any
  // number of columns.
  const int columns = View().grid.columns;
  EXPECT_EQ(form_->StudyAt.cursor, 1 + columns);
  // Left off the first column pages to the level before: none before 0.
  Press(VKey::Left);
  // The cursor stands in column 1, so the first Left reaches column 0 and the other two push
  // against the edge.
  Press(VKey::Left);
  Press(VKey::Left);
  EXPECT_EQ(form_->StudyAt.level, 0);
  Press(VKey::Tab);
  EXPECT_EQ(form_->StudyAt.pane, StudyPane::LookAlikes);
  Keep("study_lookalikes");
  Press(VKey::Tab);
  EXPECT_EQ(form_->StudyAt.pane, StudyPane::Today);
  Keep("study_today");
}

TEST(StudyCommandLine, StudyAndDailyOpenTheirScreensTheLastOneCounting) {
  EXPECT_TRUE(ParseCommandLine({"--study"}, "1").study);
  EXPECT_TRUE(ParseCommandLine({"--daily"}, "1").daily);
  const CommandLine both = ParseCommandLine({"--daily", "--study"}, "1");
  EXPECT_TRUE(both.study);
  // The later option clears the earlier one, so at most one start screen is asked for.
  EXPECT_FALSE(both.daily);
  EXPECT_EQ(ParseCommandLine({"--study=1"}, "1").exitStatus, 2);
  const std::string help = ParseCommandLine({"--help"}, "1").out;
  EXPECT_NE(help.find("--study"), std::string::npos);
  EXPECT_NE(help.find("--daily"), std::string::npos);
}

TEST_F(StudyScene, StudyOnTheCommandLineOpensTheMapOrWithTheReviewOffTheTitle) {
  form_->StartIn = StartScreen::Study;
  Create();
  Frame();
  EXPECT_EQ(form_->Scene, SceneId::Study);

  // A second game in the same test, as the start screen is chosen while the game is created.
  MakeGame();
  form_->ReviewOn = false;
  form_->StartIn = StartScreen::Study;
  ::testing::internal::CaptureStderr();
  Create();
  Frame();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(form_->Scene, SceneId::TitleMenu);
  EXPECT_NE(said.find("--study"), std::string::npos) << said;
}

TEST_F(StudyScene, PracticeRunsOffTheClockKeepsItsAnswersAndReturnsToTheMap) {
  // The learner's own look-alike, from yesterday: 入 taken for 人 four times.
  RoundLog yesterday;
  // Place 0 holds the answer and place 1 the kanji picked, so each entry is the same mistake.
  // These are the 4 in the total of 4 + 25 below.
  for (int k = 0; k < 4; ++k)
    yesterday.asked.push_back({{K("人"), K("入"), K("八"), K("大")}, 0, 1});
  AnswerHistory before;
  RecordRound(before, yesterday, "2027-01-02");
  const std::string text = FormatProgress(before);
  // Written before the game boots, so that it starts with this history.
  WriteBytes(Data("progress.txt"), {text.begin(), text.end()});
  ASSERT_NO_FATAL_FAILURE(OpenStudy());
  const RankTables ranks = form_->Ranks;
  Press(VKey::P);
  ASSERT_EQ(form_->Scene, SceneId::Play) << (fake_->errors.empty() ? "" : fake_->errors.back());
  EXPECT_EQ(form_->Kind, RoundKind::Practice);
  EXPECT_EQ(form_->Round.ToiCount, 25);
  EXPECT_EQ(form_->Round.TileCount, 9);
  // The clock runs out and play goes on.
  form_->Round.TimeLeft = 0;
  // Makes a clock tick due at once, so the next frames meet the spent clock without any waiting.
  form_->Round.NextTick = fake_->now;
  Frames(3);
  EXPECT_EQ(form_->Scene, SceneId::Play);
  EXPECT_EQ(form_->Round.TimeLeft, 0);
  // A wrong answer at no time left does not end it either.
  std::vector<Seen> seen = PlayOut(4);
  EXPECT_EQ(seen.size(), 25u);
  bool pairAsked = false;
  for (const Seen& s : seen) {
    const std::set<std::string> line(s.candidates.begin(), s.candidates.end());
    const std::string& answer = s.candidates[s.answer];
    // Both kanji must stand in the line and one of them must be its answer; a line with the pair
    // only among the wrong choices does not count.
    pairAsked = pairAsked || (line.count(K("人")) && line.count(K("入")) &&
                              (answer == K("人") || answer == K("入")));
  }
  EXPECT_TRUE(pairAsked) << "a line of the learner's own pair";
  ASSERT_EQ(form_->Scene, SceneId::Review) << "no rank table, straight to the review";
  // Its key line says where Z and X go: back to the study screen.
  Frame();
  using review_layout::kFooterY;
  // The expected key line is drawn on a blank picture and compared from the row below the footer's
  // top edge down to the bottom of the screen.
  Bitmap footer(640, 480);
  DrawFooterKeyLine(footer, form_->P.text,
                    FillKeyLine(ReviewKeyLine(false, true), KeyHands::Keyboard));
  EXPECT_TRUE(SameBlock(fake_->shown, 0, kFooterY + 1, footer, 0, kFooterY + 1, 640,
                        480 - kFooterY - 1));
  EXPECT_TRUE(form_->Ranks == ranks) << "no rank row added";
  EXPECT_EQ(form_->Options.ExtraOpen, 0) << "practice opens no level";
  const ParsedProgress disk = OnDisk();
  ASSERT_TRUE(disk.ok) << disk.why;
  // Yesterday's round and this one.
  EXPECT_EQ(disk.history.rounds, 2);
  int asked = 0;
  for (const auto& [k, p] : disk.history.kanji) asked += p.asked;
  EXPECT_EQ(asked, 4 + 25) << "every answer kept";
  EXPECT_TRUE(disk.days.empty()) << "practice is no day of today's set";
  Press(VKey::Z);
  EXPECT_EQ(form_->Scene, SceneId::Study) << "back to the map, not the title";
  // The kind must go back to normal, or the next round from the title would still run as practice.
  EXPECT_EQ(form_->Kind, RoundKind::Normal);
}

TEST_F(StudyScene, TodaysSetIsTheDatesSetScoredOnceAndPlayedAgainAsPractice) {
  ASSERT_NO_FATAL_FAILURE(OpenStudy());
  Press(VKey::D);
  ASSERT_EQ(form_->Scene, SceneId::Play) << (fake_->errors.empty() ? "" : fake_->errors.back());
  EXPECT_EQ(form_->Kind, RoundKind::Daily);
  const std::vector<Seen> seen = PlayOut();
  // The date's set from the game's own bank, as everyone gets it.
  const std::vector<std::string> bank =
      SplitLines(ReadQuestionFile(Data("data/" + QuestionFileName(0)).string()));
  // Only the bank, the level and the day go in, not the player's history, which is what makes the
  // set the same for everyone.
  const std::vector<DailyQuestion> set = DailySet(bank, 0, LocalDay(fake_->calendar));
  // Stops here if the lengths differ, as the loop below indexes both lists by the same number.
  ASSERT_EQ(seen.size(), set.size());
  for (size_t q = 0; q < set.size(); ++q)
    EXPECT_EQ(seen[q], (Seen{set[q].candidates, set[q].answer})) << "question " << q + 1;
  ASSERT_EQ(form_->Scene, SceneId::Review);
  // Kept now, because playing the set again starts a new score.
  const int score = form_->Round.Score;
  EXPECT_GT(score, 0);
  const std::vector<DayPlayed> day = {{"2027-01-03", 0, score, true}};
  EXPECT_EQ(OnDisk().days, day);
  Press(VKey::Z);
  ASSERT_EQ(form_->Scene, SceneId::Study);
  Keep("study_today_played");

  // Again the same day: practice, the clock not ending it, nothing recorded.
  Press(VKey::D);
  ASSERT_EQ(form_->Scene, SceneId::Play);
  EXPECT_EQ(form_->Kind, RoundKind::DailyAgain);
  EXPECT_EQ(Current(), (Seen{set[0].candidates, set[0].answer}));
  form_->Round.TimeLeft = 0;
  form_->Round.NextTick = fake_->now;
  Frames(2);
  EXPECT_EQ(form_->Scene, SceneId::Play);
  // Every answer is wrong with the clock already at zero, which would end a timed round.
  PlayOut(1);
  ASSERT_EQ(form_->Scene, SceneId::Review);
  EXPECT_EQ(OnDisk().days, day) << "the second play is not scored";
  // Only the list of days stays as it was: the answer history still counts the second play, so the
  // rounds come to 2.
  EXPECT_EQ(OnDisk().history.rounds, 2);
}

TEST_F(StudyScene, TodaysSetIsTheSameAtTwoHoursInTwoFreshHomes) {
  std::vector<std::vector<Seen>> sets;
  // The first and last hours of one local day, so the set may depend on the date but not on the
  // time.
  for (const int hour : {0, 23}) {
    MakeHome(LocalTime(2027, 1, 3, hour));
    form_->StartIn = StartScreen::Daily;
    Create();
    Frame();
    ASSERT_EQ(form_->Scene, SceneId::Play) << "--daily starts the set at once";
    EXPECT_EQ(form_->Round.Level, 0) << "a first day at the lowest level";
    sets.push_back(PlayOut());
    ASSERT_EQ(sets.back().size(), 25u);
    ASSERT_EQ(form_->Scene, SceneId::Review);
    Press(VKey::Z);
    EXPECT_EQ(form_->Scene, SceneId::Study) << "--daily's set leaves for the study screen";
    form_->FormDestroy();
    // Tells the fixture that this game is already shut down, so that it is not shut down twice.
    destroyed_ = true;
  }
  EXPECT_EQ(sets[0], sets[1]);
}

TEST_F(StudyScene, DailyOnTheCommandLinePlaysTheLevelOfTheLastSet) {
  // The two days have different levels, 0 and then 2, so starting at level 2 shows that the later
  // day decides.
  const std::string text =
      FormatProgress(AnswerHistory(), {{"2027-01-01", 0, 100, true}, {"2027-01-02", 2, 50, false}});
  WriteBytes(Data("progress.txt"), {text.begin(), text.end()});
  form_->StartIn = StartScreen::Daily;
  Create();
  Frame();
  ASSERT_EQ(form_->Scene, SceneId::Play);
  EXPECT_EQ(form_->Round.Level, 2);
  EXPECT_EQ(form_->Round.TileCount, 25);
  // Neither saved day is today, so this is still the day's first, scored play.
  EXPECT_EQ(form_->Kind, RoundKind::Daily);
}

}  // namespace
}  // namespace tilkana::testing
