// SPDX-License-Identifier: MIT
// Where the study screen stands (the level shown, the cursor's cell, the
// pane) and what a key does there: the state after it and what the form is
// to carry out. The map's geometry is here too, as the cursor moves by it.
#pragma once

#include <array>
#include <cstdint>

namespace tilkana {

// The levels the map pages through: grades 1–2, 3–4, 5–6 and secondary.
inline constexpr int kStudyLevels = 4;

enum class StudyPane : uint8_t { Map, LookAlikes, Today };

struct StudyState {
  int level = 0;
  int cursor = 0; // a cell of the level's map
  StudyPane pane = StudyPane::Map;
  bool operator==(const StudyState &) const = default;
};

// The keys the screen knows; the form maps the keyboard onto them.
enum class StudyKey : uint8_t {
  Up,
  Down,
  Left,
  Right,
  Confirm,    // Z, Return, Space: the pane's own start
  Back,       // X, Escape: to the title
  Practice,   // P
  Daily,      // D: today's set
  LookAlikes, // L: the learner's look-alikes, and back to the map
  NextPane,   // Tab: map, look-alikes, today's set in turn
};

enum class StudyCommand : uint8_t { None, StartPractice, StartDaily, Title };

struct StudyStep {
  StudyState state;
  StudyCommand command = StudyCommand::None;
  int level = 0;       // of the round to start
  bool scored = false; // today's set not yet played today at that level
};

// What the screen knows of each level when a key comes.
struct StudyContext {
  std::array<int, kStudyLevels> cells{};        // kanji on each level's map
  std::array<bool, kStudyLevels> playedToday{}; // today's set, played as scored
};

// The cells of a map as drawn: the largest pitch at which the level fits the
// grid's area, and its columns and rows; past the smallest pitch, pages.
struct MapGrid {
  int pitch = 10;
  int columns = 1, rows = 1;
};
inline constexpr int kMapX = 16, kMapY = 52, kMapWidth = 336, kMapHeight = 350;
MapGrid GridOf(int cells);

// Arrows move the cursor over the map; Left on its first column and Right
// on its last (or its last cell) page to the level before or after, on the
// same row. Up and Down stop at the map's edges, Down onto the last cell
// from the row above a short last row. Off the map, Left and Right page the
// levels and Up and Down do nothing.
StudyStep PressStudyKey(const StudyState &state, StudyKey key,
                        const StudyContext &context);

} // namespace tilkana
