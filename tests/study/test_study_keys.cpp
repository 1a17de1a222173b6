// SPDX-License-Identifier: MIT
// The study screen's keys as a table: the cursor over the map and its
// edges, the levels paged, the panes, and what each start asks the form.
#include <gtest/gtest.h>

#include "study/study_keys.h"

namespace tilkana {
namespace {

// Levels of 240, 402, 384 and 1,106 kanji, as the shipped table gives them:
// 16, 21, 21 and 33 columns.
const StudyContext kContext{{240, 402, 384, 1106}, {false, true, false, false}};

// One row of the table: a key pressed in one state, and the state and command that must come back.
struct KeyCase {
  const char *what;
  StudyState before;
  StudyKey key;
  StudyState after;
  // Rows that only move or switch panes leave this out, and so also check that the key starts
  // nothing.
  StudyCommand command = StudyCommand::None;
};

// A cursor is row * columns + column in its own level's grid, so a level change has to recompute
// it: 47 is row 2, column 15 of level 0's 16 columns, and one step right lands on 42, row 2,
// column 0 of level 1's 21.
TEST(StudyKeys, MoveTheCursorPageTheLevelsAndSwitchPanes) {
  using enum StudyKey;
  // LookAlikes names both a key and a pane. The using line brings in the keys, so the panes go by
  // short names here.
  constexpr StudyPane M = StudyPane::Map, L = StudyPane::LookAlikes,
                      T = StudyPane::Today;
  // Clamped rows: 384 on level 1 plus 21 is 405, past the last cell, so 401. Left from row 30 of
  // level 3 finds only rows 0 to 18 on level 2, and that last row ends at 383. 9999 is first
  // brought back to 239, then steps left to 238. Off the map, 30 is row 1, so paging right gives
  // 21, the start of row 1.
  const KeyCase cases[] = {
      {"right steps", {0, 0, M}, Right, {0, 1, M}},
      {"left steps", {0, 5, M}, Left, {0, 4, M}},
      {"down a row", {0, 3, M}, Down, {0, 19, M}},
      {"up a row", {0, 19, M}, Up, {0, 3, M}},
      {"up at the top stays", {0, 3, M}, Up, {0, 3, M}},
      {"down at the bottom stays", {0, 230, M}, Down, {0, 230, M}},
      {"down onto a short last row's last cell",
       {1, 400 - 21 + 5, M},
       Down,
       {1, 401, M}},
      {"right off the last column: the next level, its first column, the same "
       "row",
       {0, 2 * 16 + 15, M},
       Right,
       {1, 2 * 21, M}},
      {"right off the last cell: the next level",
       {0, 239, M},
       Right,
       {1, 14 * 21, M}},
      {"left off the first column: the level before, its last column",
       {1, 2 * 21, M},
       Left,
       {0, 2 * 16 + 15, M}},
      {"onto a level of fewer rows: its last row",
       {3, 33 * 30, M},
       Left,
       {2, 383, M}},
      {"left on the first level stays", {0, 16, M}, Left, {0, 16, M}},
      {"right on the last level stays", {3, 1105, M}, Right, {3, 1105, M}},
      {"a cursor out of range comes back on the map",
       {0, 9999, M},
       Left,
       {0, 238, M}},
      {"off the map, left and right page the levels",
       {1, 30, L},
       Right,
       {2, 21, L}},
      {"off the map, up and down do nothing", {1, 30, T}, Down, {1, 30, T}},
      {"L shows the look-alikes", {0, 7, M}, LookAlikes, {0, 7, L}},
      {"L again, the map", {0, 7, L}, LookAlikes, {0, 7, M}},
      {"L from today's set", {0, 7, T}, LookAlikes, {0, 7, L}},
      {"Tab: map, look-alikes", {0, 7, M}, NextPane, {0, 7, L}},
      {"Tab: look-alikes, today's set", {0, 7, L}, NextPane, {0, 7, T}},
      {"Tab: today's set, map", {0, 7, T}, NextPane, {0, 7, M}},
      {"Z on the map: practice",
       {2, 7, M},
       Confirm,
       {2, 7, M},
       StudyCommand::StartPractice},
      {"Z on the look-alikes: practice",
       {2, 7, L},
       Confirm,
       {2, 7, L},
       StudyCommand::StartPractice},
      {"Z on today's set: today's set",
       {2, 7, T},
       Confirm,
       {2, 7, T},
       StudyCommand::StartDaily},
      {"P anywhere: practice",
       {3, 7, T},
       Practice,
       {3, 7, T},
       StudyCommand::StartPractice},
      {"D anywhere: today's set",
       {3, 7, M},
       Daily,
       {3, 7, M},
       StudyCommand::StartDaily},
      {"X: the title", {3, 7, L}, Back, {3, 7, L}, StudyCommand::Title},
  };
  for (const KeyCase &c : cases) {
    const StudyStep step = PressStudyKey(c.before, c.key, kContext);
    // The whole state is compared, pane included, though the message prints just level and cursor.
    EXPECT_EQ(step.state, c.after) << c.what << ": level " << step.state.level
                                   << " cursor " << step.state.cursor;
    EXPECT_EQ(step.command, c.command) << c.what;
  }
}

TEST(StudyKeys, TodaysSetIsScoredOncePerDayAndLevel) {
  // Level 0's flag in kContext is false, so this start still counts.
  const StudyStep first =
      PressStudyKey({0, 0, StudyPane::Today}, StudyKey::Confirm, kContext);
  EXPECT_EQ(first.command, StudyCommand::StartDaily);
  EXPECT_EQ(first.level, 0);
  EXPECT_TRUE(first.scored);
  // Level 1's was played today: again, it is practice.
  const StudyStep again =
      PressStudyKey({1, 0, StudyPane::Map}, StudyKey::Daily, kContext);
  EXPECT_EQ(again.level, 1);
  EXPECT_FALSE(again.scored);
  // Level 0 is still unplayed, so it is the Practice key that makes this unscored, not the flag.
  EXPECT_FALSE(
      PressStudyKey({0, 0, StudyPane::Map}, StudyKey::Practice, kContext)
          .scored);
}

// With zero cells there is no last cell to clamp to: the cursor has to stay at 0, never -1, while
// paging and starting work as usual.
TEST(StudyKeys, AnEmptyMapStillPagesAndStarts) {
  // No kanji table: every map is empty.
  const StudyContext none{};
  EXPECT_EQ(PressStudyKey({0, 0, StudyPane::Map}, StudyKey::Down, none).state,
            (StudyState{0, 0, StudyPane::Map}));
  EXPECT_EQ(PressStudyKey({0, 0, StudyPane::Map}, StudyKey::Right, none).state,
            (StudyState{1, 0, StudyPane::Map}));
  EXPECT_EQ(
      PressStudyKey({0, 0, StudyPane::Map}, StudyKey::Confirm, none).command,
      StudyCommand::StartPractice);
}

// Checks the grid chosen for each cell count, from an empty level to one far too large for a page.
TEST(StudyKeys, EveryShippedLevelFitsOnePageTheLargestCellsFirst) {
  struct GridCase {
    int cells, pitch, columns;
  };
  // 240 cells at pitch 20 make 16 columns by 15 rows, 320 by 300. No cells get the largest pitch
  // here, 24, and 5000 stay at the smallest, 10.
  for (const GridCase &c : {GridCase{0, 24, 14}, GridCase{240, 20, 16},
                            GridCase{402, 16, 21}, GridCase{384, 16, 21},
                            GridCase{1106, 10, 33}, GridCase{5000, 10, 33}}) {
    const MapGrid g = GridOf(c.cells);
    EXPECT_EQ(g.pitch, c.pitch) << c.cells;
    EXPECT_EQ(g.columns, c.columns) << c.cells;
    EXPECT_LE(g.columns * g.pitch, kMapWidth);
    EXPECT_LE(g.rows * g.pitch, kMapHeight);
    // 1155 is 33 columns by 35 rows at pitch 10. Beyond that one page need not hold every cell, so
    // 5000 is checked for its size alone.
    if (c.cells <= 1155) {
      EXPECT_GE(g.columns * g.rows, c.cells);
    }
  }
}

} // namespace
} // namespace tilkana
