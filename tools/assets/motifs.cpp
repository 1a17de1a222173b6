// SPDX-License-Identifier: MIT
// Motifs shared by several pictures: paper, wave bands, the candidate box.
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
  // Plain paper with a grain that is the same everywhere: no line, edge or
  // mark that would tell a tile where it belongs.
  for (int y = 0; y < b.h; ++y)
    for (int x = 0; x < b.w; ++x) {
      const int u = px + x, v = py + y;  // place in the 360×360 panel
      const int fleck = Grain(u * 7 + 3, v * 5 + 1) == -2 && Grain(v, u) == -2 ? -4 : 0;
      c.Set(b.x + x, b.y + y, Shift(style::kPaper, Grain(u, v) + fleck));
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

void CandidateBox(Canvas& c, int x, int y) {
  // Ink ground first: the rounded corners blend into it.
  c.Fill({x, y, 60, 60}, style::kInk);
  c.RoundRect({x, y, 60, 60}, 4, style::kGoldDark);
  c.RoundRect({x + 1, y + 1, 58, 58}, 3, style::kPaper);
}

void EndSeal(Canvas& c, FontBox& fonts, Box stamp, double radius, int px, int margin) {
  c.RoundRect(stamp, radius, style::kVermilion);
  Lettering end;
  end.face = Face::Gothic;
  end.px = px;
  end.color = 0xFFFFFF;
  end.align = Align::Centre;
  end.margin = margin;
  c.Letter(fonts, "終", stamp, end);
}

}  // namespace tilkana::assets
