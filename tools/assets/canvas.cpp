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
  return std::max(d - a[2], a[3] - d);
}

double SegmentDist(double x, double y, const double* a) {
  // a: x0, y0, x1, y1, half width
  const double dx = a[2] - a[0], dy = a[3] - a[1];
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((x - a[0]) * dx + (y - a[1]) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(x - (a[0] + t * dx), y - (a[1] + t * dy)) - a[4];
}

// Alpha of rendered text, one byte per pixel.
struct Ink {
  int w = 0, h = 0;
  std::vector<uint8_t> a;
};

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

// Bounding box of the pixels with any ink, relative to the ink's origin.
Box InkBounds(const Ink& ink, int dx = 0, int dy = 0) {
  int x0 = ink.w, y0 = ink.h, x1 = -1, y1 = -1;
  for (int y = 0; y < ink.h; ++y)
    for (int x = 0; x < ink.w; ++x)
      if (ink.a[static_cast<size_t>(y) * ink.w + x] > 24) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return {dx, dy, 0, 0};
  return {x0 + dx, y0 + dy, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

Rgb Mix(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto ch = [&](int shift) {
    return static_cast<int>(std::lround(Channel(a, shift) * (1 - t) + Channel(b, shift) * t));
  };
  return MakeRgb(ch(16), ch(8), ch(0));
}

Canvas::Canvas(int w, int h, Rgb fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}

void Canvas::Set(int x, int y, Rgb c) {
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
    const double t = b.h > 1 ? static_cast<double>(y - b.y) / (b.h - 1) : 0;
    Fill({b.x, y, b.w, 1}, Mix(top, bottom, t));
  }
}

void Canvas::Shade(Box bounds, Rgb c, bool hard, double (*dist)(double, double, const double*),
                   const double* args) {
  for (int y = std::max(bounds.y, 0); y < std::min(bounds.y + bounds.h, h_); ++y)
    for (int x = std::max(bounds.x, 0); x < std::min(bounds.x + bounds.w, w_); ++x) {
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
  Shade({b.x - 1, b.y - 1, b.w + 2, b.h + 2}, c, hard, RoundRectDist, a);
}

void Canvas::Disc(double cx, double cy, double r, Rgb c, bool hard) {
  Ring(cx, cy, r, -1, c, hard);
}

void Canvas::Ring(double cx, double cy, double r_out, double r_in, Rgb c, bool hard) {
  const double a[] = {cx, cy, r_out, r_in};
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
  for (int j = 0; j < from.h; ++j)
    for (int i = 0; i < from.w; ++i) Set(x + i, y + j, src.At(from.x + i, from.y + j));
}

// Narrows the ink to the given share of its width, each new column the
// average of the source columns it covers.
Ink Squeeze(const Ink& in, double f) {
  Ink out;
  out.w = std::max(1, static_cast<int>(std::ceil(in.w * f)));
  out.h = in.h;
  out.a.assign(static_cast<size_t>(out.w) * out.h, 0);
  for (int y = 0; y < in.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      const double s0 = x / f, s1 = std::min((x + 1) / f, static_cast<double>(in.w));
      double sum = 0;
      for (int sx = static_cast<int>(s0); sx < s1; ++sx) {
        const double cover = std::min(s1, sx + 1.0) - std::max(s0, static_cast<double>(sx));
        sum += cover * in.a[static_cast<size_t>(y) * in.w + sx];
      }
      out.a[static_cast<size_t>(y) * out.w + x] =
          static_cast<uint8_t>(std::clamp(std::lround(sum * f), 0L, 255L));
    }
  return out;
}

int Canvas::Letter(FontBox& fonts, const std::string& utf8, Box b, const Lettering& l) {
  return Lay(fonts, utf8, b, l, true);
}

int Canvas::Fit(FontBox& fonts, const std::string& utf8, Box b, const Lettering& l) {
  return Lay(fonts, utf8, b, l, false);
}

int Canvas::Lay(FontBox& fonts, const std::string& utf8, Box b, const Lettering& l, bool draw) {
  const int room_w = b.w - 2 * l.pad, room_h = b.h - 2 * l.pad;
  for (int pt = l.pt; pt >= 5; --pt) {
    Ink body = Render(fonts.Get(l.face, pt), utf8);
    Ink edge;
    if (l.outline > 0) edge = Render(fonts.Get(l.face, pt, l.outline), utf8);
    // The outline surface is larger by the outline on every side.
    Box ink = l.outline > 0 ? InkBounds(edge, -l.outline, -l.outline) : InkBounds(body);
    const int extra = l.shadow;
    const double need = static_cast<double>(room_w - extra) / std::max(ink.w, 1);
    if ((need < l.squeeze || ink.h + extra > room_h) && pt > 5) continue;
    if (!draw) return pt;
    int edge_dx = l.outline;  // where the outline layer starts left of the body
    if (need < 1) {
      // Narrow both layers alike; their origins scale with them.
      body = Squeeze(body, need);
      if (l.outline > 0) {
        edge = Squeeze(edge, need);
        edge_dx = static_cast<int>(std::lround(l.outline * need));
        ink = InkBounds(edge, -edge_dx, -l.outline);
      } else {
        ink = InkBounds(body);
      }
    }
    const int ox = b.x + l.pad + (room_w - ink.w - extra) / 2 - ink.x;
    const int oy = b.y + l.pad + (room_h - ink.h - extra) / 2 - ink.y;
    auto stamp = [&](const Ink& k, int x0, int y0, Rgb c) {
      for (int y = 0; y < k.h; ++y)
        for (int x = 0; x < k.w; ++x) {
          const int a = k.a[static_cast<size_t>(y) * k.w + x];
          if (l.hard) {
            if (a >= 128) Set(x0 + x, y0 + y, c);
          } else {
            Blend(x0 + x, y0 + y, c, a / 255.0);
          }
        }
    };
    if (l.shadow > 0) {
      const Ink& s = l.outline > 0 ? edge : body;
      const int so = l.outline > 0 ? l.outline : 0;
      stamp(s, ox - (so ? edge_dx : 0) + l.shadow, oy - so + l.shadow, l.outline_color);
    }
    if (l.outline > 0) stamp(edge, ox - edge_dx, oy - l.outline, l.outline_color);
    stamp(body, ox, oy, l.color);
    return pt;
  }
  return 0;
}

}  // namespace tilkana::assets
