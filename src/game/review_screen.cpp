// SPDX-License-Identifier: MIT
// The review's picture: the grid of the round's answers, the details of the
// one under the cursor, the round's figures, the credit and the keys.
#include <algorithm>
#include <string>

#include "game/form.h"
#include "dictionary/kanji_dictionary.h"
#include "gfx/bitmaps.h"
#include "gfx/draw.h"
#include "platform/translate.h"
#include "review/review_layout.h"
#include "review/review_model.h"

namespace tilkana {

namespace {

using namespace review_layout;

// Labels in the game's Latin type, or in the gothic when they are Japanese.
const char* LabelFace() { return CurrentLanguage() == Language::Japanese ? kGothic : kMono; }

class Painter {
 public:
  Painter(Bitmap& dst, TextRenderer& text) : dst_(dst), text_(text), saved_(dst.canvas) {
    dst_.canvas.brush.style = BrushStyle::Clear;
  }
  ~Painter() { dst_.canvas = saved_; }
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  int Width(const char* face, int points, std::string_view utf8) {
    return text_.TextSizeUtf8(Font{face, points, kInk}, utf8).width;
  }
  // Draws and gives the text's width.
  int Text(int x, int y, const char* face, int points, uint32_t color, std::string_view utf8) {
    dst_.canvas.font = Font{face, points, color};
    text_.TextOutUtf8(dst_, x, y, utf8);
    return Width(face, points, utf8);
  }
  // Lines of items fitted to a width, `step` pixels apart; gives the y below them.
  int Lines(int x, int y, int width, int maxLines, int step, const char* face, int points,
            uint32_t color, const std::vector<std::string>& items, std::string_view separator) {
    const auto measure = [&](std::string_view s) { return Width(face, points, s); };
    for (const std::string& line : FitItems(items, separator, width, maxLines, measure)) {
      Text(x, y, face, points, color, line);
      y += step;
    }
    return y;
  }
  // A kanji centred in a size×size square, smaller when it is more than one.
  void Kanji(int x, int y, int size, int points, uint32_t color, std::string_view utf8) {
    if (utf8.empty()) return;
    int w = Width(kGothic, points, utf8);
    if (w > size) {
      points = std::max(8, points * size / w);
      w = Width(kGothic, points, utf8);
    }
    const int h = text_.TextSizeUtf8(Font{kGothic, points, kInk}, utf8).height;
    Text(x + (size - w) / 2, y + (size - h) / 2, kGothic, points, color, utf8);
  }
  void Fill(int x, int y, int w, int h, uint32_t color) {
    dst_.canvas.brush.color = color;
    FillRect(dst_, Rect{x, y, x + w, y + h});
  }
  void Frame(int x, int y, int w, int h, int t, uint32_t color) {
    Fill(x, y, w, t, color);
    Fill(x, y + h - t, w, t, color);
    Fill(x, y, t, h, color);
    Fill(x + w - t, y, t, h, color);
  }

 private:
  Bitmap& dst_;
  TextRenderer& text_;
  Canvas saved_;
};

std::string GradeText(int grade) {
  if (grade >= 1 && grade <= 6) return Tr("小学 %d 年", grade);
  if (grade == 8) return Tr("常用");
  if (grade == 9 || grade == 10) return Tr("人名用");
  return "";
}

std::string FactsText(const KanjiEntry& e) {
  std::string facts = GradeText(e.grade);
  if (e.strokes > 0) facts += (facts.empty() ? "" : " · ") + Tr("%d 画", e.strokes);
  if (e.freq > 0) facts += (facts.empty() ? "" : " · ") + Tr("頻度 %d 位", e.freq);
  return facts.empty() ? kNoEntry : facts;
}

std::vector<std::string> Shown(const std::vector<std::string>& readings) {
  std::vector<std::string> out;
  for (const std::string& r : readings) out.push_back(ShownReading(r));
  return out;
}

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

// Readings and meanings of one entry in a column `width` wide; gives the y
// below them.
int DrawEntryText(Painter& p, int x, int y, int width, const std::optional<KanjiEntry>& e,
                  bool large) {
  const int points = large ? 12 : 11, step = large ? 18 : 16;
  if (!e) return p.Lines(x, y, width, 1, step, kSans, 10, kDim, {}, "");
  std::vector<std::string> readings = Shown(e->on);
  if (large) {
    p.Text(x, y, LabelFace(), 8, kGold, Tr("音読み"));
    y = p.Lines(x, y + 13, width, 2, step, kGothic, points, kText, readings, "、");
    p.Text(x, y + 2, LabelFace(), 8, kGold, Tr("訓読み"));
    return p.Lines(x, y + 15, width, 2, step, kGothic, points, kText, Shown(e->kun), "、");
  }
  for (const std::string& k : Shown(e->kun)) readings.push_back(k);
  y = p.Lines(x, y, width, 2, step, kGothic, points, kText, readings, "、");
  return p.Lines(x, y + 2, width, 2, 14, kSans, 9, kCream, e->meanings, "; ");
}

void DrawDetails(Painter& p, const ReviewItem& item) {
  const int width = kDetailRight - kDetailX;
  int x = kDetailX;
  x += p.Text(x, kTitleY, LabelFace(), 10, kGold, Tr("第 %d 問", item.number)) + 8;
  const std::string status = item.timedOut ? Tr("時間切れ") : item.missed ? Tr("まちがい") : Tr("正解");
  p.Text(x, kTitleY, LabelFace(), 10, item.missed ? kRed : kGreen, status);

  p.Fill(kDetailX, kBigY, kBigSize, kBigSize, kCream);
  p.Kanji(kDetailX, kBigY, kBigSize, kBigPoints, kInk, item.answer);
  DrawEntryText(p, kReadX, kBigY, kDetailRight - kReadX, item.answerEntry, true);
  if (item.answerEntry) {
    p.Lines(kDetailX, kMeaningY, width, 3, 16, kSans, 10, kCream, item.answerEntry->meanings, "; ");
    p.Text(kDetailX, kFactsY, LabelFace(), 9, kDim, FactsText(*item.answerEntry));
  } else {
    p.Text(kDetailX, kMeaningY, kSans, 10, kDim, kNoEntry);
  }

  if (item.timedOut) {
    p.Text(kDetailX, kPickY, LabelFace(), 9, kRed, Tr("時間切れ: 答えなし"));
  } else if (item.missed) {
    p.Text(kDetailX, kPickY, LabelFace(), 9, kRed, Tr("選んだ字"));
    CopyRegion(BackBuffer, kDetailX, kPickBoxY, PartsSheet, layout::kCandidateBox);
    p.Kanji(kDetailX, kPickBoxY, kBox, kBoxPoints, kInk, item.picked);
    DrawEntryText(p, kPickTextX, kPickBoxY, kDetailRight - kPickTextX, item.pickedEntry, false);
  } else {
    p.Text(kDetailX, kPickY, LabelFace(), 9, kGreen, Tr("正しく選びました"));
  }

  // The four candidates as the question showed them: the answer in green,
  // a wrong pick in red.
  x = kDetailX;
  x += p.Text(x, 370, LabelFace(), 8, kGold, Tr("候補")) + 8;
  for (int j = 0; j < 4; ++j) {
    const uint32_t color = j == item.answerIndex ? kGreen : j == item.pickedIndex ? kRed : kText;
    x += p.Text(x, 364, kGothic, 16, color, item.candidates[j]) + 10;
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
  x += p.Text(x, y, LabelFace(), 10, kGold, Tr("クリアボーナス")) + 8;
  x += p.Text(x, y, kMono, 10, kText, m.cleared ? std::to_string(m.clearBonus) : kNoEntry) + 20;
  x += p.Text(x, y, LabelFace(), 10, kGold, Tr("まちがい")) + 8;
  p.Text(x, y, kMono, 10, m.misses > 0 ? kRed : kText,
         std::to_string(m.misses) + " / " + std::to_string(m.items.size()));
}

}  // namespace

void TForm1::ReviewDraw() {
  if (!Dictionary) Dictionary = std::make_unique<KanjiDictionary>(DataPath(kKanjiTableName));
  const ReviewModel m =
      MakeReview(Log, [this](std::string_view kanji) { return Dictionary->Lookup(kanji); });
  Painter p(BackBuffer, P.text);
  BitBlt(BackBuffer, 0, 0, 640, 480, MenuBack, 0, 0);
  CopyRegion(BackBuffer, 0, 0, PartsSheet, layout::LevelCaption(std::clamp(Log.level, 0, 3)));
  p.Text(kGridX, 30, LabelFace(), 11, kGold, Tr("ふりかえり: 出た字とまちがえた字"));

  DrawGrid(p, m, ReviewPos);
  if (ReviewPos >= 0 && ReviewPos < static_cast<int>(m.items.size())) DrawDetails(p, m.items[ReviewPos]);
  DrawSummary(p, m);

  const int creditW = p.Width(kSans, 7, kKanjiDictionaryCredit);
  p.Text(kDetailRight - creditW, kCreditY, kSans, 7, kDim, kKanjiDictionaryCredit);
  // The shared background's key line is not this screen's: its own keys.
  p.Fill(0, kFooterY + 1, 640, 480 - kFooterY - 1, kBackground);
  const std::string keys = Tr("↑↓←→ えらぶ · Z タイトルへ");
  p.Text((640 - p.Width(LabelFace(), 8, keys)) / 2, kFooterY + 5, LabelFace(), 8, kText, keys);
}

}  // namespace tilkana
