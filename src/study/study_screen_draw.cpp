// SPDX-License-Identifier: MIT
#include "study/study_screen_draw.h"

#include <algorithm>

#include "dictionary/kanji_dictionary.h"
#include "platform/sjis.h"
#include "platform/translate.h"
#include "review/review_layout.h"
#include "review/review_model.h"
#include "review/review_painter.h"

namespace tilkana {

using namespace review_layout;
using namespace study_layout;

namespace {

// Line height in pixels for a size in points: 4/3 pixels to the point, rounded down, and 2 more
// between lines. 12 points give 18, and 10 give 13 + 2 = 15.
int Step(int points) { return points * 4 / 3 + 2; }

using Painter = ReviewPainter;

std::string MemoryName(Memory m) {
  switch (m) {
  case Memory::NeverAsked:
    return Tr("未出題");
  case Memory::Learning:
    return Tr("学習中");
  case Memory::Due:
    return Tr("復習");
  case Memory::Known:
    return Tr("定着");
  }
  return "";
}

// Text colours by memory: the cells' own, but the never asked in the dim
// text colour, as its cell colour is too dark to read.
uint32_t MemoryText(Memory m) {
  return m == Memory::NeverAsked ? kDim : CellColor(m);
}

// Lines of `items` from (x, y), no wider than `width`, at most `most`; the
// last one kept ends in "…" when more would follow. Gives the y below.
int Lines(std::vector<ReviewRun> &out, const std::vector<std::string> &items,
          std::string_view separator, const char *face, int points,
          uint32_t color, int x, int y, int width, size_t most,
          const FaceMeasure &measure) {
  // Binds the face and size, so wrapping and cutting measure with the font the runs are drawn in.
  const auto m = [&](std::string_view s) { return measure(face, points, s); };
  // No items become the single item kNoEntry, so a missing reading still takes up a line. More
  // than `most` lines in the result means that text was left over.
  std::vector<std::string> lines = WrapItems(
      items.empty() ? std::vector<std::string>{kNoEntry} : items, separator,
      [&](int) { return width; }, m, most);
  if (lines.size() > most) {
    lines.resize(most);
    lines.back() = CutToFit(lines.back(), width, m);
  }
  for (const std::string &line : lines) {
    out.push_back({x, y, face, points, color, line});
    y += Step(points);
  }
  return y;
}

// The tabs run from the left, each placed by the measured width of the one before. The level is
// placed backwards from the right edge, so a longer name grows to the left.
void DrawHeader(Painter &p, const StudyView &v) {
  int x = kMapX;
  x += p.Label(x, kHeadingY, 11, kGold, Tr("学習")) + 16;
  const std::pair<StudyPane, std::string> tabs[] = {
      {StudyPane::Map, Tr("地図")},
      {StudyPane::LookAlikes, Tr("似た字")},
      {StudyPane::Today, Tr("今日のセット")}};
  for (const auto &[pane, name] : tabs) {
    const bool on = pane == v.state.pane;
    const int w = p.Width(LabelFace(name), 10, name);
    // The panel goes down before the name, which would be covered otherwise.
    if (on)
      p.Fill(x - 4, kHeadingY - 1, w + 8, 17, kPanel);
    p.Label(x, kHeadingY + 1, 10, on ? kCream : kDim, name);
    x += w + 14;
  }
  // The level, with arrows where there is one before or after.
  std::string level = LevelText(v.state.level);
  // The page number shows on the map pane when the level needs more than one page. Pages count
  // from 0 in the view, hence the + 1.
  if (v.state.pane == StudyPane::Map && v.page.pages > 1)
    level += "  " + std::to_string(v.page.page + 1) + " / " +
             std::to_string(v.page.pages);
  const char *face = LabelFace(level);
  const int w = p.Width(face, 10, level);
  const int right = kDetailRight;
  // With no level on that side the arrow takes the panel colour instead of being left out, so the
  // layout is the same at each level.
  p.Text(right - 12, kHeadingY + 1, kMono, 10,
         v.state.level < kStudyLevels - 1 ? kGold : kPanel, "▶");
  p.Text(right - 24 - w, kHeadingY + 1, face, 10, kCream, level);
  p.Text(right - 38 - w, kHeadingY + 1, kMono, 10,
         v.state.level > 0 ? kGold : kPanel, "◀");
  p.Label(kMapX, kCountsY, 10, kText,
          CountsText(v.allSeen, v.allKanji, v.dueToday));
}

void DrawMap(Painter &p, const StudyView &v) {
  // A cell is one pixel smaller than its pitch, which leaves a gap between neighbours.
  const int pitch = v.grid.pitch, size = pitch - 1;
  const int points = pitch >= 20 ? 12 : 9;
  // `i` is the cell's index in the whole level, as `map.cells` needs it. CellRect takes off the
  // page's first cell to find the place on screen.
  for (int i = v.page.first; i < v.page.first + v.page.count; ++i) {
    const Rect r = CellRect(v, i);
    const MemoryCell &cell = v.map.cells[i];
    p.Fill(r.left, r.top, size, size, CellColor(cell.memory));
    if (pitch >= kKanjiPitch)
      p.Kanji(r.left, r.top, size, points,
              cell.memory == Memory::NeverAsked ? kDimInk : kCellInk,
              SjisToUtf8(cell.kanji));
  }
  // Returns before the cursor's frame and the legend, as there is no cell to mark or count.
  if (v.map.cells.empty()) {
    p.Label(kMapX, kMapY + 8, 10, kDim,
            Tr("漢字の辞書がないため、地図を出せません"));
    return;
  }
  // MakeStudyView picks the page from the cursor, so the cursor's cell is on the page drawn.
  const Rect c = CellRect(v, v.state.cursor);
  // Drawn after the cells, since it reaches 3 pixels beyond its own on each side and would be
  // painted over by the next ones. At pitch 24 a cell of 23 gets a frame of 29.
  p.Frame(c.left - 3, c.top - 3, size + 6, size + 6, 2, kCursor);

  // The legend: each memory's colour and how many of the level's kanji.
  int x = kMapX;
  // MemoryMap keeps no count of the never asked, so it is what remains after `seen`. The counts
  // are for the whole level, not just the page shown.
  const std::pair<Memory, int> kinds[] = {
      {Memory::NeverAsked, static_cast<int>(v.map.cells.size()) - v.map.seen},
      {Memory::Learning, v.map.learning},
      {Memory::Due, v.map.due},
      {Memory::Known, v.map.known}};
  for (const auto &[m, n] : kinds) {
    p.Fill(x, kLegendY + 2, 10, 10, CellColor(m));
    x += 14;
    x += p.Label(x, kLegendY, 10, kText, MemoryName(m) + " " + Grouped(n)) + 14;
  }
}

void DrawPanel(Painter &p, const StudyView &v) {
  const StudyCursor &c = v.cursor;
  // Empty when the level has no kanji, and the panel's place is then left as it is.
  if (c.kanji.empty())
    return;
  p.Label(kDetailX, kTitleY, 10, MemoryText(c.memory), MemoryName(c.memory));
  p.Fill(kDetailX, kBigY, kBigSize, kBigSize, kCream);
  p.Kanji(kDetailX, kBigY, kBigSize, kBigPoints, kInk, c.kanji);
  // The layout measures with the painter's own widths, so lines break where the drawn text needs
  // it.
  const std::vector<ReviewRun> runs = LayOutStudyPanel(
      c, v.today, [&](const char *face, int points, std::string_view s) {
        return p.Width(face, points, s);
      });
  for (const ReviewRun &r : runs)
    p.Text(r.x, r.y, r.face, r.points, r.color, r.text);
}

void DrawLookAlikes(Painter &p, const StudyView &v) {
  p.Label(kMapX, kTitleY, 10, kGold,
          Tr("まちがえやすい組: 選びまちがえた回数の多い順"));
  if (v.pairs.empty()) {
    p.Label(kMapX, kTitleY + 30, 10, kText,
            Tr("まだありません。まちがえた字の組がここに並びます"));
    return;
  }
  constexpr int kPairBox = 88, kPairPoints = 60;
  // Two pairs to a row, filled left to right: pair 3 goes to the right column of the second row,
  // at x = 16 + 310 and y = 78 + 108.
  for (size_t i = 0; i < v.pairs.size() && i < kLookAlikesShown; ++i) {
    const Confusion &pair = v.pairs[i];
    const int x = kMapX + static_cast<int>(i % 2) * 310,
              y = 78 + static_cast<int>(i / 2) * 108;
    for (int k = 0; k < 2; ++k) {
      const int boxX = x + k * (kPairBox + 8);
      p.Fill(boxX, y, kPairBox, kPairBox, kCream);
      p.Kanji(boxX, y, kPairBox, kPairPoints, kInk,
              SjisToUtf8(k == 0 ? pair.first : pair.second));
      // `pairMeanings` runs alongside `pairs`. The bounds check lets a view with fewer meanings
      // draw those boxes without one.
      std::string meaning =
          i < v.pairMeanings.size() ? v.pairMeanings[i][k] : "";
      const auto width = [&](std::string_view t) {
        return p.Width(kSans, 8, t);
      };
      if (width(meaning) > kPairBox)
        meaning = CutToFit(meaning, kPairBox, width);
      p.Text(boxX, y + kPairBox + 2, kSans, 8, kDim, meaning);
    }
    // The boxes end 2 * 88 + 8 = 184 pixels from x, so the count stands 16 pixels to their right.
    p.Label(x + 2 * kPairBox + 24, y + 36, 12, kText, Tr("%d 回", pair.times));
  }
}

// Works down the pane with a running y. Both branches below move it by 52 in all, so the streak
// stands at the same height whether or not the set was played.
void DrawToday(Painter &p, const StudyView &v) {
  const TodayView &t = v.todaysSet;
  int y = kTitleY;
  p.Label(kMapX, y, 10, kGold, Tr("今日のセット: %s", t.date));
  y += 28;
  p.Label(kMapX, y, 10, kText,
          Tr("25 問、その日はだれにも同じ問題。記録は 1 日 1 回"));
  y += 32;
  if (t.played) {
    p.Label(kMapX, y, 14, kGreen,
            Tr("今日は遊びました: %s 点", Grouped(t.score)));
    y += 28;
    if (t.cleared)
      p.Label(kMapX, y, 10, kGold, Tr("クリア"));
    // Moves on even when the cleared mark is not drawn, to keep the lines below in place.
    y += 24;
    p.Label(kMapX, y, 10, kText,
            Tr("もう一度遊ぶと練習になり、記録されません"));
  } else {
    p.Label(kMapX, y, 14, kCream, Tr("まだ遊んでいません"));
    y += 52;
    p.Label(kMapX, y, 10, kText, Tr("Z か D で始める"));
  }
  y += 40;
  const std::string streak =
      t.streak > 0 ? Tr("連続 %d 日", t.streak) : Tr("連続記録なし");
  p.Label(kMapX, y, 14, t.streak > 0 ? kGold : kDim, streak);
}

} // namespace

namespace study_layout {

uint32_t CellColor(Memory m) {
  switch (m) {
  case Memory::NeverAsked:
    return kNeverAsked;
  case Memory::Learning:
    return kLearning;
  case Memory::Due:
    return kDue;
  case Memory::Known:
    return kKnown;
  }
  // Reached by a value outside the enum, which the switch lets through.
  return kNeverAsked;
}

} // namespace study_layout

// Cells fill the page row by row. At pitch 24 with 14 columns, the page's cell 16 is in column 2
// of row 1: left 16 + 48 = 64, top 52 + 24 = 76. Right and bottom leave out the gap pixel, giving
// 87 and 99.
Rect CellRect(const StudyView &v, int index) {
  const int at = index - v.page.first;
  if (at < 0 || at >= v.page.count)
    return {};
  const int x = kMapX + v.grid.pitch * (at % v.grid.columns);
  const int y = kMapY + v.grid.pitch * (at / v.grid.columns);
  return {x, y, x + v.grid.pitch - 1, y + v.grid.pitch - 1};
}

// Gives positioned text without drawing it, from the top down: each block starts from the y the
// last one returned, except where the big kanji's box sets the height. The box itself and the
// memory's name come from DrawPanel.
std::vector<ReviewRun> LayOutStudyPanel(const StudyCursor &c, int today,
                                        const FaceMeasure &measure) {
  std::vector<ReviewRun> runs;
  const int labelStep = Step(kLabelPoints);
  // Text beside the big kanji has the narrower width from kReadX, and text under it the full width
  // of the panel.
  const int besideWidth = kDetailRight - kReadX,
            width = kDetailRight - kDetailX;
  int y = kBigY;
  if (c.entry) {
    // Adds a heading and returns the y of the line under it.
    const auto label = [&](const std::string &text, int x, int at) {
      runs.push_back({x, at, LabelFace(text), kLabelPoints, kGold, text});
      return at + labelStep;
    };
    y = label(Tr("音読み"), kReadX, y);
    y = Lines(runs, ShownReadings(c.entry->on), "、", kGothic, 12, kText,
              kReadX, y, besideWidth, 2, measure);
    y = label(Tr("訓読み"), kReadX, y + 2);
    // The y returned is not needed, as the meanings start at a fixed height under the box. The
    // limits of 2 and 3 lines are what bounds the readings' height beside it.
    Lines(runs, ShownReadings(c.entry->kun), "、", kGothic, 12, kText, kReadX,
          y, besideWidth, 3, measure);
    y = kBigY + kBigSize + 6;
    y = Lines(runs, c.entry->meanings, "; ", kSans, 10, kCream, kDetailX, y,
              width, 3, measure);
    const std::vector<std::string> facts = FactItems(*c.entry);
    // The face is chosen from all the facts together, as they are drawn in a single face.
    std::string joined;
    for (const std::string &f : facts)
      joined += f;
    y = Lines(runs, facts, " · ", LabelFace(joined), kLabelPoints, kDim,
              kDetailX, y + 2, width, 2, measure);
  } else {
    // No items make Lines write its kNoEntry line in the readings' place. The y is then set below
    // the box as in the other branch, so the schedule still clears the big kanji.
    y = Lines(runs, {}, "", kSans, 10, kDim, kReadX, y, besideWidth, 1,
              measure);
    y = kBigY + kBigSize + 6;
  }
  // The schedule, and what the learner answered.
  y += 8;
  const std::string schedule = Tr("予定"),
                    text = ScheduleText(c.progress, today);
  runs.push_back(
      {kDetailX, y, LabelFace(schedule), kLabelPoints, kGold, schedule});
  y += labelStep;
  // The schedule's text takes the memory's colour, matching the name DrawPanel puts at the top.
  y = Lines(runs, {text}, "", LabelFace(text), 11, MemoryText(c.memory),
            kDetailX, y, width, 2, measure);
  if (c.progress.asked > 0) {
    const std::string counts =
        Tr("出題 %1$d 回 · 正解 %2$d · まちがい %3$d", c.progress.asked,
           c.progress.right, c.progress.wrong);
    y = Lines(runs, {counts}, "", LabelFace(counts), kLabelPoints, kText,
              kDetailX, y + 2, width, 2, measure);
  }
  // Without a schedule there is no stability to show, even for a kanji that was asked.
  if (c.progress.card.Scheduled()) {
    const double s = c.progress.card.stability;
    // Below 10 days one decimal is kept, built from rounded tenths because to_string would give
    // six: 3.27 becomes 33 tenths, so "3.3". From 10 up it rounds to whole days, 12.6 to 13. A
    // value such as 9.96 still takes the first way and reads "10.0".
    const std::string held =
        Tr("記憶の安定度 %s 日",
           s < 10 ? std::to_string(static_cast<int>(s * 10 + 0.5) / 10) + "." +
                        std::to_string(static_cast<int>(s * 10 + 0.5) % 10)
                  : Grouped(static_cast<int>(s + 0.5)));
    Lines(runs, {held}, "", LabelFace(held), kLabelPoints, kDim, kDetailX, y,
          width, 1, measure);
  }
  return runs;
}

// Has to agree with PressStudyKey: Z is listed with P where Confirm starts practice and with D on
// today's pane, where it starts the daily set. Left and Right are listed as changing the level off
// the map.
std::string StudyKeyLine(StudyPane pane) {
  switch (pane) {
  case StudyPane::Map:
    return Tr("↑↓←→ えらぶ · Z/P 練習 · D 今日のセット · L 似た字 · Tab 切替 · "
              "X タイトルへ");
  case StudyPane::LookAlikes:
    return Tr("←→ レベル · Z/P 練習 · D 今日のセット · L 地図へ · Tab 切替 · X "
              "タイトルへ");
  case StudyPane::Today:
    return Tr("←→ レベル · Z/D 今日のセット · P 練習 · L 似た字 · Tab 切替 · X "
              "タイトルへ");
  }
  return "";
}

// The names in braces are left in the returned text as they are, to be replaced by the caller's
// button names. A translation has to keep them.
std::string StudyPadKeyLine(StudyPane pane) {
  switch (pane) {
  case StudyPane::Map:
    return Tr("{move} えらぶ · {confirm} 練習 · {stroke} 切替 · {back} タイトルへ");
  case StudyPane::LookAlikes:
    return Tr("{move} レベル · {confirm} 練習 · {stroke} 切替 · {back} タイトルへ");
  case StudyPane::Today:
    return Tr("{move} レベル · {confirm} 今日のセット · {stroke} 切替 · {back} "
              "タイトルへ");
  }
  return "";
}

// Paints from back to front, so the order matters: background, header, pane, credit, footer strip,
// keys.
void DrawStudyScreen(Bitmap &dst, TextRenderer &text, const StudyView &v,
                     const Bitmap &background) {
  Painter p(dst, text);
  if (background.Empty())
    p.Fill(0, 0, dst.Width(), dst.Height(), kBackground);
  else
    BitBlt(dst, 0, 0, 640, 480, background, 0, 0);
  DrawHeader(p, v);
  switch (v.state.pane) {
  case StudyPane::Map:
    DrawMap(p, v);
    DrawPanel(p, v);
    break;
  case StudyPane::LookAlikes:
    DrawLookAlikes(p, v);
    break;
  case StudyPane::Today:
    DrawToday(p, v);
    break;
  }
  // Measured first so that the credit ends at the panel's right edge.
  const int creditW = p.Width(kSans, 7, kKanjiDictionaryCredit);
  p.Text(kDetailRight - creditW, kCreditY, kSans, 7, kDim,
         kKanjiDictionaryCredit);
  // Filled after the pane and before the keys, so it covers what reaches below the footer line and
  // the keys stay readable.
  p.Fill(0, kFooterY + 1, 640, 480 - kFooterY - 1, kBackground);
  const std::string keys = StudyKeyLine(v.state.pane);
  const char *face = LabelFace(keys);
  p.Text((640 - p.Width(face, 9, keys)) / 2, kFooterY + 4, face, 9, kText,
         keys);
}

} // namespace tilkana
