// SPDX-License-Identifier: MIT
#include "review/review_panel.h"

#include <algorithm>
#include <iterator>

#include "platform/translate.h"
#include "review/review_layout.h"

namespace tilkana {

namespace {

using namespace review_layout;

// The distance between lines of a size: its height at 96 dpi and 2 pixels.
int Step(int points) { return points * 4 / 3 + 2; }

// The sizes of the answer's and the pick's readings and meanings, largest
// first: the first that shows everything is the one drawn.
struct Sizes {
  int answerReadings, answerMeanings, pickReadings, pickMeanings;
};
constexpr Sizes kSizes[] = {{12, 10, 11, 10}, {11, 10, 11, 9}, {11, 9, 10, 9},
                            {10, 9, 10, 9},   {9, 9, 9, 8},    {9, 8, 8, 8}};

// Lines laid from the top down: beside a box (from `besideX`) while a line
// starts above `besideUntil`, under it (from kDetailX) after. A line that
// would pass `bottom` marks the panel incomplete; when cutting, the line
// before it ends in "…" and nothing more is laid.
class Flow {
 public:
  Flow(ReviewPanel& out, const FaceMeasure& measure, bool cut, int y, int bottom)
      : out_(out), measure_(measure), cut_(cut), y_(y), bottom_(bottom) {}

  int y() const { return y_; }
  void Gap(int pixels) { y_ += pixels; }
  void MoveTo(int y) { y_ = std::max(y_, y); }
  void Beside(int x, int until) {
    besideX_ = x;
    besideUntil_ = until;
  }

  void Block(const std::vector<std::string>& items, std::string_view separator, const char* face,
             int points, uint32_t color) {
    if (stopped_) return;
    const std::vector<std::string>& shown = items.empty() ? kDash : items;
    const int step = Step(points), top = y_;
    const auto widthOf = [&](int line) { return kDetailRight - XAt(top + line * step); };
    const auto measure = [&](std::string_view s) { return measure_(face, points, s); };
    // Lines that fit, and one more if there are more than that.
    const size_t room = y_ > bottom_ + 2 - step ? 0 : static_cast<size_t>((bottom_ + 2 - step - y_) / step + 1);
    for (const std::string& line : WrapItems(shown, separator, widthOf, measure, room)) {
      if (y_ + step > bottom_ + 2) {
        out_.complete = false;
        stopped_ = true;
        if (cut_ && !out_.runs.empty()) {
          ReviewRun& last = out_.runs.back();
          last.text = CutToFit(last.text, kDetailRight - last.x,
                               [&](std::string_view s) { return measure_(last.face, last.points, s); });
        }
        return;
      }
      out_.runs.push_back({XAt(y_), y_, face, points, color, line});
      y_ += step;
    }
  }
  void Label(const std::string& text, uint32_t color) {
    Block({text}, "", LabelFace(text), kLabelPoints, color);
  }

 private:
  int XAt(int y) const { return y < besideUntil_ ? besideX_ : kDetailX; }

  inline static const std::vector<std::string> kDash{kNoEntry};
  ReviewPanel& out_;
  const FaceMeasure& measure_;
  bool cut_, stopped_ = false;
  int y_, bottom_;
  int besideX_ = kDetailX, besideUntil_ = 0;
};

std::string GradeText(int grade) {
  if (grade >= 1 && grade <= 6) return Tr("小学 %d 年", grade);
  if (grade == 8) return Tr("常用");
  if (grade == 9 || grade == 10) return Tr("人名用");
  return "";
}

std::string Joined(const std::vector<std::string>& items, std::string_view separator) {
  std::string s;
  for (const std::string& i : items) s += (s.empty() ? "" : std::string(separator)) + i;
  return s;
}

ReviewPanel Lay(const ReviewItem& item, const FaceMeasure& measure, const Sizes& size, bool cut) {
  ReviewPanel panel;
  const bool pickBox = item.missed && !item.timedOut;
  // Room under the answer for what follows it: the pick's label and box, or
  // the one line that says how the question went.
  const int labelStep = Step(kLabelPoints);
  const int answerBottom = pickBox ? kPanelBottom - labelStep - 2 - kBox - 6 : kPanelBottom - labelStep - 6;

  Flow a(panel, measure, cut, kBigY, answerBottom);
  a.Beside(kReadX, kFacesBottom);
  const std::optional<KanjiEntry>& e = item.answerEntry;
  if (e) {
    a.Label(Tr("音読み"), kGold);
    a.Block(ShownReadings(e->on), "、", kGothic, size.answerReadings, kText);
    a.Gap(2);
    a.Label(Tr("訓読み"), kGold);
    a.Block(ShownReadings(e->kun), "、", kGothic, size.answerReadings, kText);
  } else {
    a.Block({}, "", kSans, 10, kDim);
  }
  // The answer's next review, beside it while the readings leave room.
  if (!item.nextReview.empty()) {
    a.Gap(4);
    a.Label(item.nextReview, kGreen);
  }
  // The meanings start under the answer's faces, or under readings that went on there.
  a.Gap(4);
  a.MoveTo(kFacesBottom + 6);
  if (e) {
    a.Block(e->meanings, "; ", kSans, size.answerMeanings, kCream);
    a.Gap(2);
    const std::vector<std::string> facts = FactItems(*e);
    a.Block(facts, " · ", LabelFace(Joined(facts, "")), kLabelPoints, kDim);
  } else {
    a.Block({}, "", kSans, 10, kDim);
  }

  Flow b(panel, measure, cut, std::max(kPickY, a.y() + 6), kPanelBottom);
  if (item.timedOut) {
    b.Label(Tr("時間切れ: 答えなし"), kRedText);
  } else if (item.missed) {
    b.Label(Tr("選んだ字"), kRedText);
    b.Gap(2);
    panel.pickBoxY = b.y();
    b.Beside(kPickTextX, b.y() + kBox);
    const std::optional<KanjiEntry>& pe = item.pickedEntry;
    if (pe) {
      std::vector<std::string> readings = ShownReadings(pe->on);
      const std::vector<std::string> kun = ShownReadings(pe->kun);
      readings.insert(readings.end(), kun.begin(), kun.end());
      b.Block(readings, "、", kGothic, size.pickReadings, kText);
      b.Gap(2);
      b.Block(pe->meanings, "; ", kSans, size.pickMeanings, kCream);
    } else {
      b.Block({}, "", kSans, 10, kDim);
    }
  } else {
    b.Label(Tr("正しく選びました"), kGreen);
  }
  return panel;
}

}  // namespace

const char* LabelFace(std::string_view text) {
  // Kana, kanji and the CJK marks start at U+3000: three bytes from E3 on.
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0xE3) return kGothic;
  return kMono;
}

std::vector<std::string> FactItems(const KanjiEntry& e) {
  std::vector<std::string> facts;
  if (std::string grade = GradeText(e.grade); !grade.empty()) facts.push_back(std::move(grade));
  if (e.strokes > 0) facts.push_back(Tr("%d 画", e.strokes));
  if (e.freq > 0) facts.push_back(Tr("頻度 %d 位", e.freq));
  return facts;
}

ReviewPanel LayOutReviewPanel(const ReviewItem& item, const FaceMeasure& measure) {
  for (const Sizes& size : kSizes) {
    ReviewPanel panel = Lay(item, measure, size, false);
    if (panel.complete) return panel;
  }
  return Lay(item, measure, kSizes[std::size(kSizes) - 1], true);
}

}  // namespace tilkana
