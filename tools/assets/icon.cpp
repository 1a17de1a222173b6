// SPDX-License-Identifier: MIT
// The icon in the house style: the seal's 漢 on writing paper cut into four
// tiles, the last one slid off its cell as in a round. Drawn per size so the
// 32-pixel one stays crisp instead of being scaled down.
#include "icon.h"

#include <algorithm>

#include "style.h"

namespace tilkana::assets {
namespace {

double Radius(int size) { return size * 0.19; }

}  // namespace

Canvas DrawIcon(FontBox& fonts, int size) {
  const double s = size / 32.0;
  auto px = [s](double v) { return static_cast<int>(v * s + 0.5); };
  Canvas c(size, size, style::kInk);
  c.RoundRect({0, 0, size, size}, Radius(size), style::kGoldDark);
  c.RoundRect({px(1), px(1), size - 2 * px(1), size - 2 * px(1)}, Radius(size) - s, style::kInk);

  // The whole character on one paper square first, then cut into quarters.
  const int side = px(24), half = side / 2;
  Canvas paper(side, side, style::kPaper);
  Lettering kanji;
  kanji.face = Face::Gothic;
  kanji.px = side * 4 / 5;
  kanji.color = style::kInkDeep;
  kanji.align = Align::Centre;
  kanji.margin = 1;
  paper.Letter(fonts, "漢", {0, 0, side, side}, kanji);

  const int gap = std::max(1, px(1));
  const int x0 = (size - side - gap) / 2, y0 = x0;
  const int slide = std::max(1, px(1.5));
  for (int q = 0; q < 4; ++q) {
    const int qx = q % 2, qy = q / 2;
    int x = x0 + qx * (half + gap), y = y0 + qy * (half + gap);
    if (q == 3) {
      x += slide;
      y += slide;
    }
    c.Blit(paper, {qx * half, qy * half, half, half}, x, y);
  }
  // The slid tile's seal-red edge, where it left its cell.
  const int edge = std::max(1, px(1));
  c.Fill({x0 + half + gap + slide, y0 + 2 * half + gap + slide, half, edge}, style::kVermilion);
  c.Fill({x0 + 2 * half + gap + slide, y0 + half + gap + slide, edge, half + edge},
         style::kVermilion);
  return c;
}

std::vector<uint32_t> IconWithAlpha(FontBox& fonts, int size) {
  const Canvas c = DrawIcon(fonts, size);
  Canvas mask(size, size, 0x000000);
  mask.RoundRect({0, 0, size, size}, Radius(size), 0xFFFFFF);
  std::vector<uint32_t> out(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      out[static_cast<size_t>(y) * size + x] = (mask.At(x, y) & 0xFF) << 24 | c.At(x, y);
  return out;
}

}  // namespace tilkana::assets
