// SPDX-License-Identifier: MIT
// Where the review's parts stand on the 640×480 picture, its colours and
// its faces: the game's own type, DejaVu for Latin text and IPAGothic for
// Japanese.
#pragma once

#include <cstdint>

#include "platform/bitmap.h"

namespace tilkana::review_layout {

// The palette of the game's pictures.
inline constexpr uint32_t kBackground = 0xFF1B1A3Cu;
inline constexpr uint32_t kPanel = 0xFF2C2A58u;
inline constexpr uint32_t kCream = 0xFFFFF6E0u;
inline constexpr uint32_t kGold = 0xFFF0C85Au;
// The miss marks on the grid; text in red takes the lighter kRedText, which
// small type needs to stand out from the background (4.5:1 at least).
inline constexpr uint32_t kRed = 0xFFD23A2Au;
inline constexpr uint32_t kRedText = 0xFFFF6B5Bu;
inline constexpr uint32_t kGreen = 0xFF6CC68Au;
inline constexpr uint32_t kInk = 0xFF000000u;
inline constexpr uint32_t kText = 0xFFFFF6E0u;
inline constexpr uint32_t kDim = 0xFFB0ABB4u;

inline constexpr const char* kMono = "DejaVu Sans Mono";
inline constexpr const char* kSans = "DejaVu Sans";
inline constexpr const char* kGothic = "IPAGothic";

// The grid: 60×60 candidate boxes, 64 pixels apart, five a row.
inline constexpr int kGridX = 24, kGridY = 56, kPitch = 64, kBox = 60;
// A 45-point kanji fills a box, as on the play screen.
inline constexpr int kBoxPoints = 45;

// The details of the question under the cursor, right of the grid.
inline constexpr int kDetailX = 360, kDetailRight = 628;
inline constexpr int kTitleY = 54;                 // "QUESTION 7 · MISSED"
inline constexpr int kBigY = 74, kBigSize = 120;  // the answer, large
inline constexpr int kBigPoints = 90;
inline constexpr int kReadX = kDetailX + kBigSize + 10;  // readings beside it
// Under it, the answer in each of the game's faces, side by side.
inline constexpr int kFacesY = kBigY + kBigSize + 4, kFaceBox = 38, kFacePitch = 41;
inline constexpr int kFacePoints = 27;
inline constexpr int kFacesBottom = kFacesY + kFaceBox;
inline constexpr int kPickY = 278;                 // the pick's label, unless pushed down
inline constexpr int kPickTextX = kDetailX + kBox + 10;
// The four candidates of the question; the details stay above them.
inline constexpr int kCandidatesY = 404;
inline constexpr int kPanelBottom = kCandidatesY - 4;
// Labels: large enough at 1× for the strokes of 読 and 候補 to stay apart.
inline constexpr int kLabelPoints = 10;

// The round's figures under the grid, the credit, the keys.
inline constexpr int kSummaryY = 392;
inline constexpr int kCreditY = 440;
// What is still due today, left of the credit.
inline constexpr int kDueY = 441;
inline constexpr int kFooterY = 457;

}  // namespace tilkana::review_layout
