// SPDX-License-Identifier: MIT
#include "study/study_keys.h"

#include <algorithm>

namespace tilkana {

namespace {

// An empty map counts as row 0, since the upper bound is kept from going below 0.
int RowOf(int cursor, int cells) {
  return std::clamp(cursor, 0, std::max(cells - 1, 0)) / GridOf(cells).columns;
}

// The cell of `row` at the map's left edge or at its right one.
int CellOnRow(int row, int cells, bool rightEdge) {
  if (cells <= 0)
    return 0;
  const MapGrid g = GridOf(cells);
  const int lastRow = (cells - 1) / g.columns;
  // A row below the map's last one becomes the last one, as the level paged to may be shorter.
  const int at =
      std::min(row, lastRow) * g.columns + (rightEdge ? g.columns - 1 : 0);
  // The right edge of a short last row lies past the end. With 30 cells in 14 columns, row 2 gives
  // 28 + 13 = 41, which becomes cell 29.
  return std::min(at, cells - 1);
}

// Indexes `playedToday` by the level, so the step must hold a level already clamped, as
// PressStudyKey leaves it. A practice round is not scored.
StudyStep Start(StudyStep step, StudyCommand command, const StudyContext &c) {
  step.command = command;
  step.level = step.state.level;
  step.scored =
      command == StudyCommand::StartDaily && !c.playedToday[step.state.level];
  return step;
}

} // namespace

MapGrid GridOf(int cells) {
  MapGrid g;
  // From the largest pitch down these hold 196, 272, 441, 812 and 1155 cells, so 300 cells take
  // pitch 16. Above 1155 the loop ends with pitch 10 still set, and PageOf splits the cells.
  for (const int pitch : {24, 20, 16, 12, 10}) {
    g = {pitch, kMapWidth / pitch, kMapHeight / pitch};
    if (g.columns * g.rows >= cells)
      break;
  }
  return g;
}

StudyStep PressStudyKey(const StudyState &state, StudyKey key,
                        const StudyContext &c) {
  StudyStep step{state};
  StudyState &s = step.state;
  // The level is clamped first because it indexes the cell counts, and the cursor's range depends
  // on the count found there.
  s.level = std::clamp(s.level, 0, kStudyLevels - 1);
  const int cells = c.cells[s.level];
  s.cursor = std::clamp(s.cursor, 0, std::max(cells - 1, 0));
  const int columns = GridOf(cells).columns;
  const bool onMap = s.pane == StudyPane::Map;
  // The row is taken with the old level's cell count, before the level changes. Going back lands
  // on the right edge and going on lands on the left, so the cursor seems to walk across. Beyond
  // the first or last level nothing moves.
  const auto page = [&](int by) {
    const int row = RowOf(s.cursor, cells);
    if (s.level + by < 0 || s.level + by >= kStudyLevels)
      return;
    s.level += by;
    s.cursor = CellOnRow(row, c.cells[s.level], by < 0);
  };
  switch (key) {
  case StudyKey::Left:
    if (onMap && cells > 0 && s.cursor % columns > 0)
      --s.cursor;
    else
      page(-1);
    break;
  case StudyKey::Right:
    // The second test makes the last cell of a short row act as the right edge.
    if (onMap && cells > 0 && s.cursor % columns < columns - 1 &&
        s.cursor + 1 < cells)
      ++s.cursor;
    else
      page(+1);
    break;
  case StudyKey::Up:
    if (onMap && s.cursor >= columns)
      s.cursor -= columns;
    break;
  case StudyKey::Down:
    if (!onMap || cells == 0)
      break;
    // With 30 cells in 14 columns, cell 20 has nothing at 34, but row 1 is above last row 2, so
    // the cursor goes to 29. From row 2 it stays put.
    if (s.cursor + columns < cells)
      s.cursor += columns;
    else if (s.cursor / columns < (cells - 1) / columns)
      s.cursor = cells - 1;
    break;
  case StudyKey::Confirm:
    return Start(step,
                 s.pane == StudyPane::Today ? StudyCommand::StartDaily
                                            : StudyCommand::StartPractice,
                 c);
  case StudyKey::Practice:
    return Start(step, StudyCommand::StartPractice, c);
  case StudyKey::Daily:
    return Start(step, StudyCommand::StartDaily, c);
  case StudyKey::Back:
    step.command = StudyCommand::Title;
    break;
  case StudyKey::LookAlikes:
    // From today's set this opens the look-alikes. A second press goes to the map, not back to
    // today's set.
    s.pane = s.pane == StudyPane::LookAlikes ? StudyPane::Map
                                             : StudyPane::LookAlikes;
    break;
  case StudyKey::NextPane:
    s.pane = s.pane == StudyPane::Map          ? StudyPane::LookAlikes
             : s.pane == StudyPane::LookAlikes ? StudyPane::Today
                                               : StudyPane::Map;
    break;
  }
  return step;
}

} // namespace tilkana
