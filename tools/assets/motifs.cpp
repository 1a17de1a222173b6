// Motifs shared by several pictures: writing paper and wave bands.
#include <algorithm>
#include <cmath>

#include "art.h"
#include "style.h"

namespace tilkana::assets {
namespace {

// Deterministic grain so paper does not look like flat plastic.
int Grain(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<int>((h >> 24) % 5) - 2;
}

Rgb Shift(Rgb c, int d) {
  auto ch = [&](int s) { return std::clamp(static_cast<int>((c >> s) & 0xFF) + d, 0, 255); };
  return MakeRgb(ch(16), ch(8), ch(0));
}

}  // namespace

void Paper(Canvas& c, Box b, int px, int py) {
  for (int y = 0; y < b.h; ++y)
    for (int x = 0; x < b.w; ++x) {
      const int u = px + x, v = py + y;  // place in the 360×360 panel
      Rgb p = style::kPaper;
      // Practice grid: a 4×4 square lattice, dashed centre lines, faint diagonals.
      const bool lattice = (u % 90 == 0 || v % 90 == 0) && ((u + v) / 3) % 2 == 0;
      const bool centre = (u == 179 || u == 180 || v == 179 || v == 180) && ((u + v) / 6) % 2 == 0;
      const bool diagonal =
          (std::abs(u - v) <= 0 || std::abs(u + v - 359) <= 0) && (u / 4) % 2 == 0;
      if (centre)
        p = style::kPaperLine;
      else if (lattice || diagonal)
        p = Mix(style::kPaper, style::kPaperLine, 0.6);
      // A double frame at the panel's edge.
      const int edge = std::min(std::min(u, v), std::min(359 - u, 359 - v));
      if (edge == 0)
        p = Mix(style::kPaperLine, style::kGoldDark, 0.35);
      else if (edge == 3)
        p = style::kPaperLine;
      c.Set(b.x + x, b.y + y, Shift(p, Grain(u, v)));
    }
}

void Waves(Canvas& c, Box b, Rgb ground, Rgb line, int r) {
  c.Fill(b, ground);
  // Scales laid in rows half a radius apart; later rows cover earlier ones.
  const int step = r;
  for (int row = -1; row * step / 2 < b.h + r; ++row) {
    const double cy = b.y + row * step / 2.0 + r;
    const double shift = (row % 2 == 0) ? 0 : r;
    for (double cx = b.x - 2 * r + shift; cx < b.x + b.w + 2 * r; cx += 2 * r) {
      for (int y = static_cast<int>(cy) - r - 1; y <= cy + 1; ++y)
        for (int x = static_cast<int>(cx) - r - 1; x <= cx + r + 1; ++x) {
          if (x < b.x || y < b.y || x >= b.x + b.w || y >= b.y + b.h) continue;
          const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
          if (d > r || y + 0.5 > cy) continue;
          // Concentric arcs inside each scale.
          const double ring = std::fmod(d, r / 3.0);
          c.Set(x, y, ring < 1.2 ? line : ground);
        }
    }
  }
}

Lettering Caption(Face face, int pt) {
  Lettering l;
  l.face = face;
  l.pt = pt;
  l.color = style::kGold;
  l.outline = 1;
  l.outline_color = style::kInkDeep;
  l.pad = 3;
  return l;
}

}  // namespace tilkana::assets
