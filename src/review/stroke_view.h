// SPDX-License-Identifier: MIT
// The review's stroke-order view: the answer in KanjiStrokeOrders, each
// stroke numbered where it starts. Its numbers are about a twentieth of the
// kanji's size, and smaller still where strokes crowd, so the view takes the
// whole details panel (256 pixels) for every kanji, and the whole picture
// (400) for a kanji of 20 strokes or more: there even 鬱's 29 read at 1×.
#pragma once

#include <string>
#include <vector>

#include "platform/window.h"

namespace tilkana {

inline constexpr const char* kStrokeFace = "KanjiStrokeOrders";
inline constexpr const char* kStrokePackage = "fonts-kanjistrokeorders";

// The square the kanji's design square fills, on the 640×480 picture.
struct StrokeSquare {
  int x = 0, y = 0, size = 0;
  bool whole = false;  // over the whole picture, the grid included
};
inline constexpr StrokeSquare kStrokeSquare{366, 74, 256};
inline constexpr StrokeSquare kDenseStrokeSquare{120, 24, 400, true};
inline constexpr int kDenseStrokes = 20;
// The square for a kanji of that many strokes (0 when unknown).
constexpr StrokeSquare StrokeSquareFor(int strokes) {
  return strokes >= kDenseStrokes ? kDenseStrokeSquare : kStrokeSquare;
}

// The size, in points at 96 dpi, that makes the face's design square `size`
// pixels, and where to draw its text cell so that square lands on `square`:
// the face's line starts above its design square.
int StrokePoints(int size);
Point StrokeTextAt(const StrokeSquare& square);

// The review's key line, naming the stroke-order key as it acts now and
// where Z and X go: the title, or the study screen a round began on.
std::string ReviewKeyLine(bool strokeView, bool toStudy = false);
// The view's caption under the kanji, with its stroke count when known.
std::string StrokeCaption(int strokes);
// What the view shows when the face is missing (`installed` false) or lacks
// the kanji; a missing face is told once on stderr too.
// Its lines, each short enough for the panel.
std::vector<std::string> StrokeFaceMissing(bool installed);
std::string StrokeFaceMissingLog();

}  // namespace tilkana
