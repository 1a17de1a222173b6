// SPDX-License-Identifier: MIT
// The study screen's picture, drawn from its view alone into the game's
// 640×480 bitmap: the level's map of small cells coloured by memory with a
// legend, the counts, the cursor's kanji in a panel like the review's, the
// learner's look-alikes or today's set in place of the map, and the keys.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/text.h"
#include "review/review_panel.h"
#include "study/study_screen_model.h"

namespace tilkana {

namespace study_layout {

// The cells' colours by memory; a cell's kanji in kCellInk, or in kDimInk
// on a kanji never asked.
inline constexpr uint32_t kNeverAsked = 0xFF3A3870u;
inline constexpr uint32_t kLearning = 0xFFF0C85Au;
inline constexpr uint32_t kDue = 0xFFFF6B5Bu;
inline constexpr uint32_t kKnown = 0xFF6CC68Au;
inline constexpr uint32_t kCellInk = 0xFF000000u;
inline constexpr uint32_t kDimInk = 0xFFB0ABB4u;
inline constexpr uint32_t kCursor = 0xFFFFF6E0u;
// A cell shows its kanji from this pitch up.
inline constexpr int kKanjiPitch = 16;
inline constexpr int kHeadingY = 6, kCountsY = 27;
inline constexpr int kLegendY = 408;

uint32_t CellColor(Memory m);

} // namespace study_layout

// Where cell `index` of the level lies on the page shown; an empty rect off it.
Rect CellRect(const StudyView &view, int index);

// The panel of the cursor's kanji: its readings, meanings and facts laid
// out as the review lays out an answer's, then its schedule and counts.
std::vector<ReviewRun> LayOutStudyPanel(const StudyCursor &cursor, int today,
                                        const FaceMeasure &measure);

// The key line of the pane.
std::string StudyKeyLine(StudyPane pane);
// The same for a game controller, its buttons as {move}, {confirm},
// {back} and {stroke} (the north button, the next pane) for FillKeyLine.
std::string StudyPadKeyLine(StudyPane pane);

// `background` (the menus' picture) under it all, or the palette's
// background colour when it is empty.
void DrawStudyScreen(Bitmap &dst, TextRenderer &text, const StudyView &view,
                     const Bitmap &background);

} // namespace tilkana
