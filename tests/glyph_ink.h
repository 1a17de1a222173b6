// SPDX-License-Identifier: MIT
// A candidate's glyph as the game draws it in its 60×60 box, as ink and as
// a blurred shape: what the glyph measures of the question banks compare,
// in every face.
#pragma once

#include <string>
#include <vector>

#include "base/typeface.h"
#include "platform/text.h"

namespace tilkana::glyph_ink {

constexpr int kBox = 60;
using Grid = std::vector<bool>;  // kBox × kBox, row by row: true where there is ink

// The glyph in `face` at that face's candidate size: a pixel is ink where
// it is at least half covered.
Grid Draw(TextRenderer& text, Typeface face, const std::string& sjis);

// The glyph's grey levels blurred so that shapes a stroke apart score
// close, as a vector of unit length and mean 0: the dot product of two is
// their likeness.
std::vector<float> Shape(TextRenderer& text, Typeface face, const std::string& sjis);

// The mean width of a face's strokes, in pixels: of the upright strokes
// (short runs of ink along a row) and of the level ones (down a column).
struct StrokeWidths {
  double upright = 0, level = 0;
};
StrokeWidths MeasureStrokes(const std::vector<Grid>& glyphs);

// Pixels added to every ink pixel on each side, left and right and above
// and below: thin strokes grown to another face's width.
struct Growth {
  int across = 0, down = 0;
};
Grid Grow(const Grid& glyph, Growth by);

// A glyph's ink and what lies within a pixel of it.
struct Ink {
  Grid ink, near;
  int count = 0;
};
Ink InkOf(const Grid& glyph);
// The share of a's ink that lies within a pixel of b's.
double InkOn(const Ink& a, const Ink& b);

}  // namespace tilkana::glyph_ink
