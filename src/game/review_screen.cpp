// SPDX-License-Identifier: MIT
// The review's picture: the grid of the round's answers, the details of the
// one under the cursor, the round's figures, the credit and the keys.
#include <algorithm>
#include <cstdio>
#include <string>

#include "base/key_names.h"
#include "game/form.h"
#include "game/key_line.h"
#include "dictionary/kanji_dictionary.h"
#include "gfx/bitmaps.h"
#include "gfx/draw.h"
#include "platform/translate.h"
#include "schedule/calendar_day.h"
#include "review/review_layout.h"
#include "review/review_model.h"
#include "review/review_painter.h"
#include "review/review_panel.h"
#include "review/schedule_text.h"
#include "review/stroke_view.h"

namespace tilkana {

namespace {

using namespace review_layout;

using Painter = ReviewPainter;

struct StrokeFace {
  bool installed = false;  // the face is there
  bool drawn = false;      // and holds the kanji
};

void DrawCandidates(Painter& p, const ReviewItem& item);

void DrawGrid(Painter& p, const ReviewModel& m, int cursor) {
  for (int i = 0; i < 25; ++i) {
    const int x = kGridX + kPitch * (i % kReviewColumns), y = kGridY + kPitch * (i / kReviewColumns);
    if (i >= static_cast<int>(m.items.size())) {
      p.Fill(x, y, kBox, kBox, kPanel);  // a question the round never reached
      continue;
    }
    const ReviewItem& item = m.items[i];
    CopyRegion(BackBuffer, x, y, PartsSheet, layout::kCandidateBox);
    p.Kanji(x, y, kBox, kBoxPoints, kInk, item.answer);
    if (item.missed) {
      p.Frame(x, y, kBox, kBox, 3, kRed);
      p.Fill(x + kBox - 15, y, 15, 15, kRed);
      p.Text(x + kBox - 12, y - 1, kSans, 8, kCream, item.timedOut ? "…" : "×");
    }
    if (i == cursor) p.Frame(x - 4, y - 4, kBox + 8, kBox + 8, 3, kGold);
  }
}

// The family the review draws a face with: its own IPAGothic for the gothic.
const char* ReviewFamily(Typeface face) { return face == Typeface::Gothic ? kGothic : FamilyOf(face); }

// The answer in each of the game's faces; a face that cannot draw it (not
// installed, or without this kanji) stays blank.
void DrawFaces(Painter& p, const ReviewItem& item, const InstalledFaces& faces) {
  for (size_t i = 0; i < kTypefaces.size(); ++i) {
    const Typeface face = kTypefaces[i];
    const int x = kDetailX + kFacePitch * static_cast<int>(i);
    p.Fill(x, kFacesY, kFaceBox, kFaceBox, faces.Has(face) ? kCream : kPanel);
    if (faces.Has(face)) p.Kanji(x, kFacesY, kFaceBox, kFacePoints, kInk, item.answer, ReviewFamily(face));
  }
}

// The answer in the stroke-order face over the whole panel (a dense one over
// the whole picture), or what stands in its place when the face cannot draw
// it. True when it took the whole picture.
bool DrawStrokes(Painter& p, const ReviewItem& item, const StrokeFace& strokes) {
  const StrokeSquare sq = StrokeSquareFor(strokes.drawn && item.answerEntry ? item.answerEntry->strokes : 0);
  if (sq.whole) p.Fill(0, kTitleY - 34, 640, kFooterY - kTitleY + 34, kBackground);
  p.Fill(sq.x, sq.y, sq.size, sq.size, kCream);
  std::vector<std::string> caption;
  if (strokes.drawn) {
    const Point at = StrokeTextAt(sq);
    p.Text(at.x, at.y, kStrokeFace, StrokePoints(sq.size), kInk, item.answer);
    caption = {StrokeCaption(item.answerEntry ? item.answerEntry->strokes : 0)};
  } else {
    p.Kanji(sq.x, sq.y, sq.size, kBigPoints, kDim, item.answer);
    caption = StrokeFaceMissing(strokes.installed);
  }
  int y = sq.y + sq.size + 6;
  for (const std::string& line : caption) {
    const int w = p.Width(LabelFace(line), kLabelPoints, line);
    p.Text(std::max(sq.x, sq.x + (sq.size - w) / 2), y, LabelFace(line), kLabelPoints,
           strokes.drawn ? kGold : kRedText, line);
    y += kLabelPoints * 4 / 3 + 2;
  }
  return sq.whole;
}

void DrawDetails(Painter& p, const ReviewItem& item, const InstalledFaces& faces,
                 const StrokeFace* strokes) {
  int x = kDetailX;
  const std::string number = Tr("第 %d 問", item.number);
  x += p.Text(x, kTitleY, LabelFace(number), 10, kGold, number) + 8;
  const std::string status = item.timedOut ? Tr("時間切れ") : item.missed ? Tr("まちがい") : Tr("正解");
  p.Text(x, kTitleY, LabelFace(status), 10, item.missed ? kRedText : kGreen, status);

  if (strokes != nullptr) {
    if (!DrawStrokes(p, item, *strokes)) DrawCandidates(p, item);
    return;
  }
  p.Fill(kDetailX, kBigY, kBigSize, kBigSize, kCream);
  p.Kanji(kDetailX, kBigY, kBigSize, kBigPoints, kInk, item.answer);
  const ReviewPanel panel = LayOutReviewPanel(item, [&](const char* face, int points, std::string_view s) {
    return p.Width(face, points, s);
  });
  for (const ReviewRun& r : panel.runs) p.Text(r.x, r.y, r.face, r.points, r.color, r.text);
  if (panel.pickBoxY >= 0) {
    CopyRegion(BackBuffer, kDetailX, panel.pickBoxY, PartsSheet, layout::kCandidateBox);
    p.Kanji(kDetailX, panel.pickBoxY, kBox, kBoxPoints, kInk, item.picked);
  }
  DrawFaces(p, item, faces);
  DrawCandidates(p, item);
}

// The four candidates as the question showed them: the answer in green, a
// wrong pick in red.
void DrawCandidates(Painter& p, const ReviewItem& item) {
  int x = kDetailX;
  const std::string choices = Tr("候補");
  x += p.Text(x, kCandidatesY + 4, LabelFace(choices), kLabelPoints, kGold, choices) + 8;
  for (int j = 0; j < 4; ++j) {
    const uint32_t color = j == item.answerIndex ? kGreen : j == item.pickedIndex ? kRedText : kText;
    x += p.Text(x, kCandidatesY, kGothic, 16, color, item.candidates[j]) + 10;
  }
}

void DrawSummary(Painter& p, const ReviewModel& m) {
  CopyRegion(BackBuffer, kGridX, kSummaryY, PartsSheet, layout::kScoreCaption);
  const int score = std::clamp(m.finalScore, 0, 999999);
  DrawDigits(BackBuffer, PartsSheet, score, 6, kGridX + 80, kSummaryY);
  const int stageX = kGridX + 196;
  CopyRegion(BackBuffer, stageX, kSummaryY, PartsSheet, layout::kStageCaption);
  if (m.stage >= 26) {
    for (int j = 0; j < 3; ++j) DrawGlyph(BackBuffer, PartsSheet, j == 0 ? 0 : 11, stageX + 72 + 16 * j, kSummaryY);
  } else {
    DrawDigits(BackBuffer, PartsSheet, std::clamp(m.stage, 0, 99), 2, stageX + 80, kSummaryY);
  }
  int x = kGridX;
  const int y = kSummaryY + 36;
  const std::string bonus = Tr("クリアボーナス"), misses = Tr("まちがい");
  x += p.Text(x, y, LabelFace(bonus), 10, kGold, bonus) + 8;
  x += p.Text(x, y, kMono, 10, kText, m.cleared ? std::to_string(m.clearBonus) : kNoEntry) + 20;
  x += p.Text(x, y, LabelFace(misses), 10, kGold, misses) + 8;
  p.Text(x, y, kMono, 10, m.misses > 0 ? kRedText : kText,
         std::to_string(m.misses) + " / " + std::to_string(m.items.size()));
  if (m.dueToday >= 0) {
    const std::string due = DueTodayText(m.dueToday);
    p.Text(kGridX, kDueY, LabelFace(due), 10, kGold, due);
  }
}

}  // namespace

void TForm1::ReviewDraw() {
  if (!Dictionary) Dictionary = std::make_unique<KanjiDictionary>(DataPath(kKanjiTableName));
  // The schedules as this round left them in the history.
  const ReviewSchedule schedule{History, LocalDay(P.clock.CalendarTime())};
  const ReviewModel m = MakeReview(
      Log, [this](std::string_view kanji) { return Dictionary->Lookup(kanji); },
      Progress.broken ? nullptr : &schedule);
  Painter p(BackBuffer, P.text);
  BitBlt(BackBuffer, 0, 0, 640, 480, MenuBack, 0, 0);
  CopyRegion(BackBuffer, 0, 0, PartsSheet, layout::LevelCaption(std::clamp(Log.level, 0, 3)));
  const std::string heading = Tr("ふりかえり: 出た字とまちがえた字");
  p.Text(kGridX, 30, LabelFace(heading), 11, kGold, heading);

  DrawGrid(p, m, ReviewPos);
  DrawSummary(p, m);
  if (ReviewPos >= 0 && ReviewPos < static_cast<int>(m.items.size())) {
    const ReviewItem& item = m.items[ReviewPos];
    StrokeFace strokes;
    if (StrokeView) {
      strokes.installed = P.text.HasFace(kStrokeFace, kFaceProbe);
      strokes.drawn = strokes.installed && P.text.HasFace(kStrokeFace, item.answer);
      if (!strokes.installed && !StrokeFaceWarned)
        std::fprintf(stderr, "%s\n", StrokeFaceMissingLog().c_str());
      StrokeFaceWarned = StrokeFaceWarned || !strokes.installed;
    }
    InstalledFaces faces = Faces;
    for (const Typeface f : kTypefaces)
      faces.has[static_cast<size_t>(f)] = faces.Has(f) && P.text.HasFace(ReviewFamily(f), item.answer);
    DrawDetails(p, item, faces, StrokeView ? &strokes : nullptr);
  }

  const int creditW = p.Width(kSans, 7, kKanjiDictionaryCredit);
  p.Text(kDetailRight - creditW, kCreditY, kSans, 7, kDim, kKanjiDictionaryCredit);
  // The shared background's key line is not this screen's: its own keys.
  DrawFooterKeyLine(BackBuffer, P.text, FillKeyLine(ReviewKeyLine(StrokeView, BackToStudy), KeysInUse(Joy, Options)));
}

}  // namespace tilkana
