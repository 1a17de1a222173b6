// SPDX-License-Identifier: MIT
#include "glyph_ink.h"

#include "platform/bitmap.h"

namespace tilkana::glyph_ink {

namespace {

// Runs of ink longer than this are a stroke's length, not its width.
constexpr int kLongestWidth = 8;

bool In(int x, int y) { return x >= 0 && x < kBox && y >= 0 && y < kBox; }

}  // namespace

Grid Draw(TextRenderer& text, Typeface face, const std::string& sjis) {
  Bitmap b(kBox, kBox);
  FillRect(b, Rect{0, 0, kBox, kBox});
  b.canvas.font = Font{FamilyOf(face), CandidatePoints(face), kBlack};
  b.canvas.brush.style = BrushStyle::Clear;
  text.TextOut(b, 0, 0, sjis);
  Grid g(kBox * kBox);
  for (int y = 0; y < kBox; ++y)
    for (int x = 0; x < kBox; ++x) g[y * kBox + x] = (b.Pixel(x, y) & 0xFF) < 128;
  return g;
}

StrokeWidths MeasureStrokes(const std::vector<Grid>& glyphs) {
  double sum[2] = {}, runs[2] = {};
  for (const Grid& g : glyphs)
    for (int across = 0; across < 2; ++across)
      for (int line = 0; line < kBox; ++line) {
        int run = 0;
        for (int at = 0; at <= kBox; ++at) {
          const bool ink = at < kBox && g[across ? line * kBox + at : at * kBox + line];
          if (ink) {
            ++run;
          } else {
            if (run > 0 && run <= kLongestWidth) sum[across] += run, ++runs[across];
            run = 0;
          }
        }
      }
  return {runs[1] ? sum[1] / runs[1] : 0, runs[0] ? sum[0] / runs[0] : 0};
}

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

double InkOn(const Ink& a, const Ink& b) {
  int on = 0;
  for (size_t i = 0; i < a.ink.size(); ++i) on += a.ink[i] && b.near[i];
  return a.count ? static_cast<double>(on) / a.count : 0;
}

}  // namespace tilkana::glyph_ink
