// SPDX-License-Identifier: MIT
// Setting up a round: the tune, the level's question files, the counters.
// A file of 25 lines is asked whole; from a longer one, a bank, each round
// draws 25 lines.
#include <optional>

#include "game/form.h"
#include "questions/question_source.h"
#include "questions/question_text.h"
#include "round/question_draw.h"
#include "round/scheduled_draw.h"
#include "schedule/calendar_day.h"

namespace tilkana {

namespace {

// The box keeps the fixed text with the missing line's index; the log line
// adds which file and why.
GameError TooFewLines(const std::string& path, int lines) {
  const GameError fixed = ListIndexError(lines);
  return GameError(fixed.what(), path + ": " + std::to_string(lines) + " line" +
                                     (lines == 1 ? "" : "s") + ", a round needs " +
                                     std::to_string(kQuestionsPerFile));
}

}  // namespace

void TForm1::GameInit() {
  OpenRoundTune();
  // With the review on, the banks follow the memory schedule; without it
  // the round is drawn as it always was.
  std::optional<RoundSchedule> schedule;
  if (ReviewOn) schedule.emplace(History, LocalDay(P.clock.CalendarTime()));
  std::vector<ScheduledLine> table;
  for (int f = 0; f <= Round.Level; ++f) {
    QuestionFile found = FindQuestionFile(f, BaseDir, QuestionsDir);
    const std::vector<std::string> lines = SplitLines(ReadFoundQuestionFile(found, f, BaseDir));
    const std::string& path = found.path;
    std::vector<ScheduledLine> drawn;
    if (schedule) {
      drawn = schedule->Draw(lines, Rand, kQuestionsPerFile);
    } else {
      for (const int line : DrawQuestionLines(lines, History, Rand, kQuestionsPerFile))
        drawn.push_back({line, -1});
    }
    for (int k = 0; k < kQuestionsPerFile; ++k) {
      if (k >= static_cast<int>(drawn.size())) throw TooFewLines(path, static_cast<int>(lines.size()));
      MDATA& record = Round.ToiTable[kQuestionsPerFile * f + k];
      record.Moji = QuestionCandidates(lines[drawn[k].line]);
      record.Answer = drawn[k].answer;
      record.Chosen = 0;
      record.Used = 0;
      table.push_back(drawn[k]);
    }
  }
  // Above level 0 the table holds more than a round asks: the schedule
  // says which.
  if (schedule) {
    const std::vector<bool> asked = ChooseAsked(table, Rand, kQuestionsPerFile);
    for (size_t r = 0; r < asked.size(); ++r) Round.ToiTable[r].Chosen = asked[r] ? 1 : 0;
  }
  Round.TileCount = kTilesByLevel[Round.Level];
  Round.Score = 0;
  Round.Stage = 1;
  Round.TimeLeft = 30;
  Round.ToiCount = 25 * Round.Level + 25;
  Menu.MenuPos = 0;
  for (int r = 0; r < Round.ToiCount; ++r) Round.ToiTable[r].Used = 0;
}

}  // namespace tilkana
