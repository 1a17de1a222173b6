// SPDX-License-Identifier: MIT
// Drawing on an RGB picture. Soft shapes are antialiased from a signed
// distance; hard ones take a pixel only when its centre is inside, which the
// colour-keyed sprites need.
#include "canvas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tilkana::assets {
namespace {

int Channel(Rgb c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

// Signed distance, negative inside. Taking the radius off the half sizes leaves an inner box, and
// its outline pushed out by the radius is the rounded edge. With half sizes 10 and 5 and radius 2,
// a point 11 right of the centre gives qx = 3, qy = -3, and so 3 + 0 - 2 = 1, one pixel outside.
double RoundRectDist(double x, double y, const double* a) {
  // a: cx, cy, half w, half h, radius
  const double qx = std::fabs(x - a[0]) - (a[2] - a[4]);
  const double qy = std::fabs(y - a[1]) - (a[3] - a[4]);
  const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - a[4];
}

double RingDist(double x, double y, const double* a) {
  // a: cx, cy, r_out, r_in
  const double d = std::hypot(x - a[0], y - a[1]);
  // Positive both beyond the outer radius and within the inner one, so just the band between them
  // counts as inside.
  return std::max(d - a[2], a[3] - d);
}

double SegmentDist(double x, double y, const double* a) {
  // a: x0, y0, x1, y1, half width
  const double dx = a[2] - a[0], dy = a[3] - a[1];
  const double len2 = dx * dx + dy * dy;
  // A segment with both ends at one point has no direction to project on; t = 0 avoids the
  // division by zero and makes it a round dot.
  double t = len2 > 0 ? ((x - a[0]) * dx + (y - a[1]) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(x - (a[0] + t * dx), y - (a[1] + t * dy)) - a[4];
}

// Alpha of rendered text, one byte per pixel.
struct Ink {
  int w = 0, h = 0;
  std::vector<uint8_t> a;
};

// The text is rendered in white because just its alpha is kept; the colour comes later, when
// Letter stamps it. Empty text gives a 0×0 Ink, while a failed rendering throws.
Ink Render(TTF_Font* font, const std::string& text) {
  Ink ink;
  if (text.empty()) return ink;
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s)
    throw std::runtime_error(std::string("cannot letter \"") + text + "\": " + TTF_GetError());
  ink.w = s->w;
  ink.h = s->h;
  ink.a.resize(static_cast<size_t>(ink.w) * ink.h);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // Rows are stepped by pitch, in bytes, since a surface may pad its rows beyond w pixels; the
    // copy in `a` is packed without padding.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                        static_cast<size_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      uint8_t r, g, b, alpha;
      SDL_GetRGBA(row[x], s->format, &r, &g, &b, &alpha);
      ink.a[static_cast<size_t>(y) * ink.w + x] = alpha;
    }
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return ink;
}

// Bounding box of the pixels with more ink than the threshold, relative to
// the ink's origin.
Box InkBounds(const Ink& ink, int dx, int dy, int threshold) {
  // The bounds start inside out, so the first inked pixel sets all four, and x1 still at -1
  // afterwards means there was no ink.
  int x0 = ink.w, y0 = ink.h, x1 = -1, y1 = -1;
  for (int y = 0; y < ink.h; ++y)
    for (int x = 0; x < ink.w; ++x)
      if (ink.a[static_cast<size_t>(y) * ink.w + x] > threshold) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return {dx, dy, 0, 0};
  return {x0 + dx, y0 + dy, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

// Each channel is mixed and rounded to the nearest on its own: 0 and 255 at t = 0.5 give 128.
Rgb Mix(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto ch = [&](int shift) {
    return static_cast<int>(std::lround(Channel(a, shift) * (1 - t) + Channel(b, shift) * t));
  };
  return MakeRgb(ch(16), ch(8), ch(0));
}

Canvas::Canvas(int w, int h, Rgb fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}

void Canvas::Set(int x, int y, Rgb c) {
  // Pixels off the canvas are dropped here, so Fill, Frame and Blit may run over its edges.
  if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<size_t>(y) * w_ + x] = c;
}

void Canvas::Blend(int x, int y, Rgb c, double alpha) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_ || alpha <= 0) return;
  Rgb& p = px_[static_cast<size_t>(y) * w_ + x];
  p = alpha >= 1 ? c : Mix(p, c, alpha);
}

void Canvas::Fill(Box b, Rgb c) {
  for (int y = b.y; y < b.y + b.h; ++y)
    for (int x = b.x; x < b.x + b.w; ++x) Set(x, y, c);
}

void Canvas::Frame(Box b, int t, Rgb c) {
  Fill({b.x, b.y, b.w, t}, c);
  Fill({b.x, b.y + b.h - t, b.w, t}, c);
  Fill({b.x, b.y, t, b.h}, c);
  Fill({b.x + b.w - t, b.y, t, b.h}, c);
}

void Canvas::VerticalGradient(Box b, Rgb top, Rgb bottom) {
  for (int y = b.y; y < b.y + b.h; ++y) {
    // Dividing by h - 1 makes the last row exactly `bottom`; a box one row high gets `top` and no
    // division by zero.
    const double t = b.h > 1 ? static_cast<double>(y - b.y) / (b.h - 1) : 0;
    Fill({b.x, y, b.w, 1}, Mix(top, bottom, t));
  }
}

void Canvas::Shade(Box bounds, Rgb c, bool hard, double (*dist)(double, double, const double*),
                   const double* args) {
  for (int y = std::max(bounds.y, 0); y < std::min(bounds.y + bounds.h, h_); ++y)
    for (int x = std::max(bounds.x, 0); x < std::min(bounds.x + bounds.w, w_); ++x) {
      // Distances are taken at the pixel's centre. In soft mode coverage falls from full at d =
      // -0.5 to half on the edge and none at d = 0.5.
      const double d = dist(x + 0.5, y + 0.5, args);
      if (hard) {
        if (d <= 0) Set(x, y, c);
      } else {
        Blend(x, y, c, std::clamp(0.5 - d, 0.0, 1.0));
      }
    }
}

void Canvas::RoundRect(Box b, double radius, Rgb c, bool hard) {
  const double a[] = {b.x + b.w / 2.0, b.y + b.h / 2.0, b.w / 2.0, b.h / 2.0, radius};
  // The extra pixel on each side leaves room for the soft edge, which reaches half a pixel past
  // the shape.
  Shade({b.x - 1, b.y - 1, b.w + 2, b.h + 2}, c, hard, RoundRectDist, a);
}

void Canvas::Disc(double cx, double cy, double r, Rgb c, bool hard) {
  // An inner radius of -1 keeps the ring's inner test at -1 or below, deep enough for full
  // coverage, so no hole appears even at the centre.
  Ring(cx, cy, r, -1, c, hard);
}

void Canvas::Ring(double cx, double cy, double r_out, double r_in, Rgb c, bool hard) {
  const double a[] = {cx, cy, r_out, r_in};
  // The 2 spare pixels cover the fraction lost when the centre is cut to an integer, plus the soft
  // edge.
  const int r = static_cast<int>(std::ceil(r_out)) + 2;
  Shade({static_cast<int>(cx) - r, static_cast<int>(cy) - r, 2 * r + 1, 2 * r + 1}, c, hard,
        RingDist, a);
}

void Canvas::Stroke(double x0, double y0, double x1, double y1, double width, Rgb c, bool hard) {
  const double a[] = {x0, y0, x1, y1, width / 2};
  const int m = static_cast<int>(width) + 2;
  const int left = static_cast<int>(std::min(x0, x1)) - m,
            top = static_cast<int>(std::min(y0, y1)) - m;
  Shade({left, top, static_cast<int>(std::fabs(x1 - x0)) + 2 * m + 1,
         static_cast<int>(std::fabs(y1 - y0)) + 2 * m + 1},
        c, hard, SegmentDist, a);
}

void Canvas::Blit(const Canvas& src, Box from, int x, int y) {
  // The target is clipped by Set, but At does not check its coordinates: `from` must lie wholly
  // within src.
  for (int j = 0; j < from.h; ++j)
    for (int i = 0; i < from.w; ++i) Set(x + i, y + j, src.At(from.x + i, from.y + j));
}

// Everything is measured and checked before the first pixel is stamped, so a text that does not
// fit throws and leaves the canvas as it was.
Box Canvas::Letter(FontBox& fonts, const std::string& utf8, Box b, const Lettering& l) {
  TTF_Font* font = fonts.Get(l.face, l.px);
  const Ink body = Render(font, utf8);
  Ink edge;
  if (l.outline > 0) edge = Render(fonts.Get(l.face, l.px, l.outline), utf8);
  // Vertical place from the face alone: Latin centres the capital height,
  // Japanese the em square, so neither depends on the letters of the text.
  int top;  // of the body's surface
  if (l.face == Face::Latin) {
    // A capital H is measured as the sample. Subtracting cap.y takes out the empty rows above it
    // in its surface, so the letter itself is centred and not the surface.
    const Box cap = InkBounds(Render(font, "H"), 0, 0, 0);
    top = b.y + (b.h - cap.h) / 2 - cap.y;
  } else {
    top = b.y + (b.h - TTF_FontHeight(font)) / 2;
  }
  const Box ink_body = InkBounds(body, 0, 0, 0);
  int left = l.align == Align::Left ? b.x + l.inset - ink_body.x
                                    : b.x + (b.w - ink_body.w) / 2 - ink_body.x;
  // Everything that will be inked, relative to the body's origin.
  Box ink = l.outline > 0 ? InkBounds(edge, -l.outline, -l.outline, 0) : ink_body;
  if (l.shadow > 0) {
    // The shadow is the same shape moved right and down, so the box grows on those two sides and
    // its origin stays.
    ink.w += l.shadow;
    ink.h += l.shadow;
  }
  // Centring uses the full ink, outline and shadow included, so a shadow of 4 moves the glyphs
  // about 2 pixels left.
  if (l.align == Align::Centre) left = b.x + (b.w - ink.w) / 2 - ink.x;
  const Box placed{left + ink.x, top + ink.y, ink.w, ink.h};
  const int m = l.margin;
  // A 440×100 box with a margin of 3 takes ink up to 434×94.
  if (placed.x < b.x + m || placed.y < b.y + m || placed.x + placed.w > b.x + b.w - m ||
      placed.y + placed.h > b.y + b.h - m)
    throw std::runtime_error("\"" + utf8 + "\" at " + std::to_string(l.px) + " px does not fit " +
                             std::to_string(b.w) + "x" + std::to_string(b.h) + " at (" +
                             std::to_string(b.x) + ", " + std::to_string(b.y) +
                             ") with a margin of " + std::to_string(m) + ": ink " +
                             std::to_string(placed.w) + "x" + std::to_string(placed.h) + " at (" +
                             std::to_string(placed.x) + ", " + std::to_string(placed.y) + ")");
  auto stamp = [&](const Ink& k, int x0, int y0, Rgb c) {
    for (int y = 0; y < k.h; ++y)
      for (int x = 0; x < k.w; ++x) {
        const int a = k.a[static_cast<size_t>(y) * k.w + x];
        if (l.hard) {
          // Half coverage or more takes the pixel whole, so no blended colours arise.
          if (a >= 128) Set(x0 + x, y0 + y, c);
        } else {
          Blend(x0 + x, y0 + y, c, a / 255.0);
        }
      }
  };
  if (l.shadow > 0) {
    // With an outline the shadow is cast by the outlined shape, otherwise by the bare glyphs.
    const Ink& s = l.outline > 0 ? edge : body;
    stamp(s, left - l.outline + l.shadow, top - l.outline + l.shadow, l.shadow_color);
  }
  if (l.outline > 0) stamp(edge, left - l.outline, top - l.outline, l.outline_color);
  // Shadow, outline and body go down in this order, each covering the one before; the body must
  // come last to keep its colour.
  stamp(body, left, top, l.color);
  return placed;
}

}  // namespace tilkana::assets
