// SPDX-License-Identifier: MIT
// One question: an unasked record, the hidden character, the shuffled tiles.
#include <utility>

#include "game/form.h"
#include "gfx/bitmaps.h"
#include "platform/sjis.h"

namespace tilkana {

void TForm1::ToiCreate() {
  // The study screen's rounds ask their records in the order drawn.
  const bool inOrder = Kind != RoundKind::Normal;
  int q = inOrder ? 0 : Rand.Next() % Round.ToiCount;
  // Records the schedule chose come first; without any, every record alike.
  bool chosen = false;
  for (int r = 0; r < Round.ToiCount; ++r)
    chosen = chosen || (Round.ToiTable[r].Used != 1 && Round.ToiTable[r].Chosen == 1);
  while (Round.ToiTable[q].Used == 1 || (chosen && Round.ToiTable[q].Chosen != 1))
    q = q + 1 == Round.ToiCount ? 0 : q + 1;
  Round.ToiTable[q].Used = 1;
  Round.ToiIndex = q;
  MDATA& record = Round.ToiTable[q];
  // Today's set is everyone's: its answer stays where the set put it.
  const bool placed = (Kind == RoundKind::Daily || Kind == RoundKind::DailyAgain) &&
                      record.Answer >= 0 && record.Answer < 4;
  Round.AnswerPos = placed ? record.Answer : Rand.Next() % 4;
  if (!placed && record.Answer >= 0 && record.Answer < 4) {
    std::swap(record.Moji[record.Answer], record.Moji[Round.AnswerPos]);
    record.Answer = Round.AnswerPos;
  }
  // A round asks 25; more come only from set-ups outside a round, which
  // must not grow the log without end.
  if (Log.asked.size() < 25) {
    AskedQuestion asked;
    asked.candidates = Round.ToiTable[q].Moji;
    asked.answer = Round.AnswerPos;
    Log.asked.push_back(asked);
  }

  // Each tile takes the first free cell at or after a drawn one: not a
  // uniform permutation, and meant so.
  for (int i = 0; i < Round.TileCount; ++i) Round.TileFixed[i] = 0;
  for (int i = 0; i < Round.TileCount; ++i) {
    int c = Rand.Next() % Round.TileCount;
    while (Round.TileFixed[c] == 1) c = c + 1 == Round.TileCount ? 0 : c + 1;
    Round.TilePos[i] = c;
    Round.TileFixed[c] = 1;
  }
  BackBuffer.canvas.brush.style = BrushStyle::Clear;
  for (int i = 0; i < Round.TileCount; ++i) Round.TileFixed[i] = 0;

  std::array<std::string, 4> candidates;
  for (int j = 0; j < 4; ++j) candidates[j] = SjisToUtf8(Round.ToiTable[q].Moji[j]);
  QuestionTypeface = FaceForQuestion(QuestionFace(Face, Faces, FaceRand), candidates);
  BackBuffer.canvas.font.face = MojiCanvas.canvas.font.face = FamilyOf(QuestionTypeface);
  BackBuffer.canvas.font.size = CandidatePoints(QuestionTypeface);
  MojiCanvas.canvas.font.size = HiddenPoints(QuestionTypeface);

  BitBlt(MojiCanvas, 0, 0, 360, 360, PartsSheet, 0, 0);
  P.text.TextOut(MojiCanvas, 0, 0, Round.ToiTable[Round.ToiIndex].Moji[Round.AnswerPos]);

  Round.NextTick = P.clock.GetTickCount() + 1000;
  Round.TickPhase = 0;
  Round.FixedCount = 0;
}

}  // namespace tilkana
