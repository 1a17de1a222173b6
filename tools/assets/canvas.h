// SPDX-License-Identifier: MIT
// A plain RGB picture and the few drawing operations the art is made of:
// fills, gradients, soft and hard-edged shapes, and lettering.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/sheet_layout.h"
#include "fonts.h"

namespace tilkana::assets {

using Rgb = uint32_t;  // 0xRRGGBB

constexpr Rgb MakeRgb(int r, int g, int b) {
  return (static_cast<Rgb>(r) << 16) | (static_cast<Rgb>(g) << 8) | static_cast<Rgb>(b);
}
Rgb Mix(Rgb a, Rgb b, double t);  // t = 0 gives a, 1 gives b

using Box = layout::Box;

// Every caption keeps this many pixels of plain ground to its region's edges.
constexpr int kMargin = 3;

enum class Align { Left, Centre };

// One lettering job at a fixed size: the text is set on the face's baseline
// for its box (so equal boxes share one baseline), its ink either starting
// `inset` pixels into the box or centred. Letter throws when any ink, outline
// or shadow included, comes closer than kMargin to the box's edges.
struct Lettering {
  Face face = Face::Latin;
  int px = 14;  // em in pixels: one of the sizes of style.h
  Rgb color = 0xFFFFFF;
  Align align = Align::Left;
  int inset = 4;    // Left only: first ink column, from the box's left edge
  int outline = 0;  // pixels of outline around the glyphs, 0 for none
  Rgb outline_color = 0;
  int shadow = 0;   // drop shadow offset, drawn in shadow_color
  Rgb shadow_color = 0;
  bool hard = false;  // no antialiasing: every pixel is fully one colour
  int margin = kMargin;  // only pictures that are no captions (the icon) keep less
};

class Canvas {
 public:
  Canvas(int w, int h, Rgb fill = 0);

  int Width() const { return w_; }
  int Height() const { return h_; }
  Rgb At(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
  void Set(int x, int y, Rgb c);
  void Blend(int x, int y, Rgb c, double alpha);
  const std::vector<Rgb>& Pixels() const { return px_; }

  void Fill(Box b, Rgb c);
  void Frame(Box b, int thickness, Rgb c);
  void VerticalGradient(Box b, Rgb top, Rgb bottom);
  // Rounded rectangle; soft edges unless hard.
  void RoundRect(Box b, double radius, Rgb c, bool hard = false);
  void Disc(double cx, double cy, double r, Rgb c, bool hard = false);
  void Ring(double cx, double cy, double r_out, double r_in, Rgb c, bool hard = false);
  // A thick segment with round ends.
  void Stroke(double x0, double y0, double x1, double y1, double width, Rgb c, bool hard = false);
  void Blit(const Canvas& src, Box from, int x, int y);

  // Draws the lettering in the box; returns the box its ink covers.
  Box Letter(FontBox& fonts, const std::string& utf8, Box b, const Lettering& l);

 private:
  // Coverage of a shape given its signed distance (negative inside).
  void Shade(Box bounds, Rgb c, bool hard, double (*dist)(double, double, const double*),
             const double* args);
  int w_, h_;
  std::vector<Rgb> px_;
};

}  // namespace tilkana::assets
