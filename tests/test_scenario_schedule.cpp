// SPDX-License-Identifier: MIT
// Rounds that follow the memory schedule, played on the fake platform: with
// the review on, a bank's round asks each kanji once as the answer, shown
// where the question draws it, and every answer reviews its kanji; with the
// review off, or from files of 25 lines, a round is drawn as it always was.
#include <filesystem>
#include <set>

#include "base/question_source.h"
#include "base/question_text.h"
#include "game_fixture.h"
#include "platform/sjis.h"
#include "round/question_draw.h"
#include "schedule/calendar_day.h"

namespace tilkana::testing {
namespace {

namespace fs = std::filesystem;

// 2027-01-03 at noon UTC.
constexpr int64_t kNoon = 1798977600;

class ScheduledRound : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    fake_->calendar = kNoon;
  }
  // Files 0 to `files` - 1 of the shipped set cut to their first 25 lines,
  // played in place of the shipped banks.
  void UseFirstLinesOnly(int files) {
    fs::create_directories(Data("own"));
    for (int f = 0; f < files; ++f) {
      const std::vector<std::string> lines =
          SplitLines(ReadQuestionFile(Data("data/" + QuestionFileName(f)).string()));
      std::string text;
      for (int i = 0; i < kQuestionsPerFile; ++i) text += lines.at(i) + "\r\n";
      Scramble(text, kQuestionKey);
      WriteBytes(Data("own/" + QuestionFileName(f)), {text.begin(), text.end()});
    }
    form_->QuestionsDir = Data("own").string();
  }
  // The question table and the generator's next value after set-up.
  std::string TableAfterInit(int level) {
    form_->Rand.Seed(99);
    form_->Round.Level = level;
    form_->GameInit();
    std::string table;
    for (int r = 0; r < form_->Round.ToiCount; ++r)
      for (const std::string& m : form_->Round.ToiTable[r].Moji) table += m;
    return table + "/" + std::to_string(form_->Rand.Next());
  }
};

TEST_F(ScheduledRound, WithTheReviewEachKanjiIsTheAnswerOnceWhereverTheQuestionPutsIt) {
  form_->ReviewOn = true;
  Boot();
  std::vector<int> places(4);
  for (int round = 0; round < 40; ++round) {
    form_->Round.Level = 0;
    form_->GameInit();
    std::set<std::string> answers;
    for (int q = 0; q < 25; ++q) {
      form_->ToiCreate();
      const MDATA& record = form_->Round.ToiTable[form_->Round.ToiIndex];
      EXPECT_EQ(record.Answer, form_->Round.AnswerPos) << "the chosen kanji is moved to the drawn place";
      EXPECT_TRUE(answers.insert(record.Moji[form_->Round.AnswerPos]).second)
          << "round " << round << ", question " << q + 1 << ": the answer twice";
      ++places[form_->Round.AnswerPos];
    }
  }
  for (int p : places) EXPECT_NEAR(p, 250, 60) << "the answer's place is still drawn";
}

TEST_F(ScheduledRound, AtLevelThreeTheRoundAsksTheDueKanjiOfEveryFileFirst) {
  form_->ReviewOn = true;
  Boot();
  // Every kanji of the secondary-school file due; the other three files new.
  const int today = LocalDay(kNoon);
  for (const std::string& line :
       SplitLines(ReadQuestionFile(Data("data/" + QuestionFileName(3)).string())))
    for (const std::string& c : QuestionCandidates(line)) {
      KanjiProgress& p = form_->History.kanji[c];
      p = {1, 1, 0, "2026-12-01", 1, {}};
      p.card = {3.0, 5.0, today - 10, today - 7};
    }
  form_->History.rounds = 10;
  for (int round = 0; round < 20; ++round) {
    form_->Round.Level = 3;
    form_->GameInit();
    int due = 0;
    for (int q = 0; q < 25; ++q) {
      form_->ToiCreate();
      const MDATA& record = form_->Round.ToiTable[form_->Round.ToiIndex];
      const auto at = form_->History.kanji.find(record.Moji[form_->Round.AnswerPos]);
      due += at != form_->History.kanji.end() && at->second.card.Scheduled() &&
             at->second.card.due <= today;
    }
    EXPECT_EQ(due, 20) << "round " << round << ": all but the new share due";
  }
}

TEST_F(ScheduledRound, EveryAnswerOfARoundReviewsItsKanjiHardOnceMostTilesShow) {
  form_->ReviewOn = true;
  Boot();
  StartLevel(0);
  // The first question: five tiles of nine snap home, then a right pick.
  const std::string first = form_->Round.ToiTable[form_->Round.ToiIndex].Moji[form_->Round.AnswerPos];
  while (form_->Round.FixedCount < 5) {
    fake_->now += 1000;
    Frame();
  }
  Answer(true);
  const std::string second = form_->Round.ToiTable[form_->Round.ToiIndex].Moji[form_->Round.AnswerPos];
  Answer(true);  // at once: Good
  const std::string third = form_->Round.ToiTable[form_->Round.ToiIndex].Moji[form_->Round.AnswerPos];
  Answer(false);
  for (int q = 3; q < 25 && form_->Scene == SceneId::Play; ++q) Answer(true);
  ASSERT_TRUE(RunUntilScene(SceneId::Review) || form_->Scene == SceneId::NameEntry);
  // First reviews: Hard, Good and Again give their own first difficulties.
  EXPECT_NEAR(form_->History.kanji.at(first).card.difficulty, 5.1122, 1e-4);
  EXPECT_NEAR(form_->History.kanji.at(second).card.difficulty, 2.1181, 1e-4);
  EXPECT_NEAR(form_->History.kanji.at(third).card.difficulty, 6.4133, 1e-4);
  EXPECT_EQ(form_->History.kanji.at(third).card.due - form_->History.kanji.at(third).card.lastReview, 1);
}

TEST_F(ScheduledRound, FilesOfTwentyFiveLinesDrawAsWithoutTheReview) {
  UseFirstLinesOnly(4);
  Boot();
  for (int level : {0, 3}) {
    form_->ReviewOn = false;
    const std::string off = TableAfterInit(level);
    form_->ReviewOn = true;
    EXPECT_EQ(TableAfterInit(level), off) << "level " << level;
    for (int r = 0; r < form_->Round.ToiCount; ++r) EXPECT_EQ(form_->Round.ToiTable[r].Answer, -1);
  }
}

TEST_F(ScheduledRound, WithoutTheReviewABankIsDrawnAsItAlwaysWas) {
  Boot();
  form_->ReviewOn = false;
  Random same;
  same.Seed(99);
  const std::vector<std::string> lines =
      SplitLines(ReadQuestionFile(Data("data/" + QuestionFileName(0)).string()));
  const std::vector<int> drawn = DrawQuestionLines(lines, form_->History, same, kQuestionsPerFile);
  TableAfterInit(0);
  for (int k = 0; k < 25; ++k) {
    EXPECT_EQ(form_->Round.ToiTable[k].Moji, QuestionCandidates(lines[drawn[k]]));
    EXPECT_EQ(form_->Round.ToiTable[k].Answer, -1);
  }
  // With the review the same generator gives a round of the schedule.
  form_->ReviewOn = true;
  TableAfterInit(0);
  EXPECT_NE(form_->Round.ToiTable[0].Answer, -1);
}

}  // namespace
}  // namespace tilkana::testing
