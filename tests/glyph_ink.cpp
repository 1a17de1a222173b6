// SPDX-License-Identifier: MIT
#include "glyph_ink.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/bitmap.h"

namespace tilkana::glyph_ink {

namespace {

// Runs of ink longer than this are a stroke's length, not its width.
constexpr int kLongestWidth = 8;

bool In(int x, int y) { return x >= 0 && x < kBox && y >= 0 && y < kBox; }

// The candidate as the play screen draws it: black on white at the face's size.
Bitmap Candidate(TextRenderer& text, Typeface face, const std::string& sjis) {
  Bitmap b(kBox, kBox);
  FillRect(b, Rect{0, 0, kBox, kBox});  // the brush starts white
  b.canvas.font = Font{FamilyOf(face), CandidatePoints(face), kBlack};
  b.canvas.brush.style = BrushStyle::Clear;
  text.TextOut(b, 0, 0, sjis);
  return b;
}

}  // namespace

Grid Draw(TextRenderer& text, Typeface face, const std::string& sjis) {
  const Bitmap b = Candidate(text, face, sjis);
  Grid g(kBox * kBox);
  // The text is black on white, so the lowest channel alone gives the grey level: 127 is ink, 128
  // is not.
  for (int y = 0; y < kBox; ++y)
    for (int x = 0; x < kBox; ++x) g[y * kBox + x] = (b.Pixel(x, y) & 0xFF) < 128;
  return g;
}

std::vector<float> Shape(TextRenderer& text, Typeface face, const std::string& sjis) {
  const Bitmap b = Candidate(text, face, sjis);
  std::vector<float> ink(kBox * kBox);
  // Turned over so that ink is high and paper is 0.
  for (int y = 0; y < kBox; ++y)
    for (int x = 0; x < kBox; ++x) ink[y * kBox + x] = 255.0f - (b.Pixel(x, y) & 0xFF);
  // Two passes of a 5×5 box blur, along rows then columns.
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<float> rows(ink.size()), out(ink.size());
    for (int y = 0; y < kBox; ++y)
      for (int x = 0; x < kBox; ++x) {
        float sum = 0;
        // Past the border the edge pixel repeats: at x = 0 the columns read are 0, 0, 0, 1 and 2.
        for (int dx = -2; dx <= 2; ++dx) sum += ink[y * kBox + std::clamp(x + dx, 0, kBox - 1)];
        rows[y * kBox + x] = sum;
      }
    for (int y = 0; y < kBox; ++y)
      for (int x = 0; x < kBox; ++x) {
        float sum = 0;
        for (int dy = -2; dy <= 2; ++dy) sum += rows[std::clamp(y + dy, 0, kBox - 1) * kBox + x];
        // Both sums of five are scaled here at once, 5 × 5 = 25.
        out[y * kBox + x] = sum / 25.0f;
      }
    ink.swap(out);
  }
  // The mean goes first, so that the overall amount of ink does not count as likeness; the norm is
  // then taken from the centred values.
  const float mean = std::accumulate(ink.begin(), ink.end(), 0.0f) / ink.size();
  float norm = 0;
  for (float& v : ink) v -= mean, norm += v * v;
  norm = std::sqrt(norm);
  for (float& v : ink) v /= norm;
  return ink;
}

// Index 1 gathers runs along rows, index 0 runs down columns, and each mean is taken over its own
// runs.
StrokeWidths MeasureStrokes(const std::vector<Grid>& glyphs) {
  double sum[2] = {}, runs[2] = {};
  for (const Grid& g : glyphs)
    for (int across = 0; across < 2; ++across)
      for (int line = 0; line < kBox; ++line) {
        int run = 0;
        // One step past the box counts as paper, which closes a run that touches the border.
        for (int at = 0; at <= kBox; ++at) {
          const bool ink = at < kBox && g[across ? line * kBox + at : at * kBox + line];
          if (ink) {
            ++run;
          } else {
            // A run of 3 adds 3 to the sum and 1 to the runs; a run of 9 adds to neither.
            if (run > 0 && run <= kLongestWidth) sum[across] += run, ++runs[across];
            run = 0;
          }
        }
      }
  // Index 1 comes first because upright is the first field; a direction without short runs gives
  // 0.
  return {runs[1] ? sum[1] / runs[1] : 0, runs[0] ? sum[0] / runs[0] : 0};
}

// Reads one grid and writes another, so added pixels do not grow in turn. With across 1 and down
// 0, a lone pixel becomes three in a row.
Grid Grow(const Grid& glyph, Growth by) {
  Grid out(glyph.size());
  for (int y = 0; y < kBox; ++y)
    for (int x = 0; x < kBox; ++x)
      if (glyph[y * kBox + x])
        for (int dy = -by.down; dy <= by.down; ++dy)
          for (int dx = -by.across; dx <= by.across; ++dx)
            if (In(x + dx, y + dy)) out[(y + dy) * kBox + x + dx] = true;
  return out;
}

// The offsets include 0, 0, so near holds the ink itself as well.
Ink InkOf(const Grid& glyph) {
  Ink out{glyph, Grid(glyph.size())};
  for (int y = 0; y < kBox; ++y)
    for (int x = 0; x < kBox; ++x)
      if (glyph[y * kBox + x]) {
        ++out.count;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (In(x + dx, y + dy)) out.near[(y + dy) * kBox + x + dx] = true;
      }
  return out;
}

// Not symmetric: the share is of a's count, so 8 of a's 10 pixels near b give 0.8 whatever else b
// holds. Blank a gives 0. Both must come from grids of one size, as a's size bounds the index into
// b.near.
double InkOn(const Ink& a, const Ink& b) {
  int on = 0;
  for (size_t i = 0; i < a.ink.size(); ++i) on += a.ink[i] && b.near[i];
  return a.count ? static_cast<double>(on) / a.count : 0;
}

}  // namespace tilkana::glyph_ink
