// SPDX-License-Identifier: MIT
// The rounds begun on the study screen: practice, the level's due lines and
// the learner's own look-alikes, off the clock; today's set, the date's 25
// questions as everyone gets them, played for its score once a day.
#include <algorithm>
#include <set>

#include "game/form.h"
#include "progress/progress_file.h"
#include "questions/question_source.h"
#include "questions/question_text.h"
#include "round/daily_set.h"
#include "round/scheduled_draw.h"
#include "schedule/calendar_day.h"
#include "study/confusions.h"
#include "study/practice_draw.h"

namespace tilkana {

namespace {

// The pairs practice looks for lines of: as many as its share can hold.
constexpr size_t kPairsSought = 3 * kQuestionsPerFile / kConfusionShareOf;
constexpr size_t kAsked = kQuestionsPerFile;

}  // namespace

void TForm1::StartStudyRound(RoundKind kind, int level) {
  Round.Level = std::clamp(level, 0, 3);
  Kind = kind;
  RoundDate = LocalDate(P.clock.CalendarTime());
  // Cleared again by entering the study screen, should the set-up fail.
  BackToStudy = true;
  BeginRound(&TForm1::StudyRoundInit, SceneId::Study);
}

void TForm1::StudyRoundInit() {
  OpenRoundTune();
  const int level = Round.Level;
  std::vector<PracticeQuestion> questions;
  std::vector<std::string> lines;
  if (Kind == RoundKind::Practice) {
    // The learner's own bank of the level, as the title's rounds read it.
    QuestionFile found = FindQuestionFile(level, BaseDir, QuestionsDir);
    lines = SplitLines(ReadFoundQuestionFile(found, level, BaseDir));
    RoundSchedule schedule(History, LocalDay(P.clock.CalendarTime()));
    const std::vector<PracticeQuestion> pairs =
        PairLines(lines, TopConfusions(History, kPairsSought),
                  [&](const std::string& k) { return schedule.RecallOf(k); },
                  kQuestionsPerFile / kConfusionShareOf);
    std::set<int> paired;
    for (const PracticeQuestion& q : pairs) paired.insert(q.line);
    std::vector<PracticeQuestion> others;
    for (const ScheduledLine& l : schedule.Draw(lines, Rand, kQuestionsPerFile))
      if (!paired.count(l.line)) others.push_back({l.line, l.answer, false});
    others.resize(std::min(others.size(), kAsked - pairs.size()));
    questions = ArrangePractice(pairs, others, Rand);
  } else {
    // The game's own bank, never the player's: the set is everyone's.
    lines = SplitLines(ReadQuestionFile(DataPath("data/" + QuestionFileName(level))));
    for (const DailyQuestion& q : DailySet(lines, level, LocalDay(P.clock.CalendarTime())))
      questions.push_back({q.line, q.answer, false});
  }
  if (questions.size() < kAsked)
    throw ListIndexError(static_cast<int>(questions.size()));
  for (int k = 0; k < kQuestionsPerFile; ++k) {
    MDATA& record = Round.ToiTable[k];
    record.Moji = QuestionCandidates(lines[questions[k].line]);
    record.Answer = questions[k].answer;
    record.Chosen = 0;
    record.Used = 0;
  }
  Round.TileCount = kTilesByLevel[level];
  Round.Score = 0;
  Round.Stage = 1;
  Round.TimeLeft = 30;
  Round.ToiCount = kQuestionsPerFile;
  Menu.MenuPos = 0;
}

}  // namespace tilkana
