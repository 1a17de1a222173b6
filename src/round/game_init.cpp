// SPDX-License-Identifier: MIT
// Setting up a round: the tune, the level's question files, the counters.
#include "base/form.h"
#include "base/question_source.h"
#include "base/question_text.h"

namespace tilkana {

namespace {

// Level steers the setup: it indexes this table and must be 0 to 3, and the files of levels 0 to
// Level fill consecutive blocks of 25 in ToiTable, so a higher level keeps the lower levels'
// questions.
constexpr int kTilesByLevel[4] = {9, 16, 25, 100};

}  // namespace

void TForm1::GameInit() {
  if (Options.MusicMode != 0) {
    MediaPlayer1.Notify = false;
    MediaPlayer1.FileName = DataPath(Options.MusicMode == 1 ? "mus/01g.mid" : "mus/01.mid");
    MediaPlayer1.Open();
  }
  for (int f = 0; f <= Level; ++f) {
    const std::string path = FindQuestionFile(f, BaseDir, QuestionsDir).path;
    const std::vector<std::string> lines = SplitLines(ReadQuestionFile(path));
    for (int k = 0; k < 25; ++k) {
      // A file of fewer than 25 lines throws before the counters below are reset; lines past the
      // 25th are ignored.
      if (k >= static_cast<int>(lines.size())) throw ListIndexError(static_cast<int>(lines.size()));
      MDATA& record = ToiTable[25 * f + k];
      record.Moji = QuestionCandidates(lines[k]);
      record.Used = 0;
    }
  }
  TileCount = kTilesByLevel[Level];
  Score = 0;
  Stage = 1;
  TimeLeft = 30;
  ToiCount = 25 * Level + 25;
  MenuPos = 0;
  for (int r = 0; r < ToiCount; ++r) ToiTable[r].Used = 0;
}

}  // namespace tilkana
