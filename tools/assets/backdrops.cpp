// The two full-screen pictures: the menu and play background, and the title.
#include <cmath>
#include <string>

#include "art.h"
#include "layout.h"
#include "style.h"

namespace tilkana::assets {
namespace {

using namespace layout;

// A paper tile with one big kanji, cut into a 3×3 grid with one cell shifted:
// the game's own puzzle, as a picture.
void PuzzleTile(Canvas& c, FontBox& fonts, Box b, const char* kanji, int moved) {
  Canvas tile(b.w, b.h, style::kPaper);
  Paper(tile, {0, 0, b.w, b.h}, 0, 0);
  Lettering l;
  l.face = Face::Brush;
  l.pt = 150;
  l.color = MakeRgb(0x20, 0x1C, 0x2C);
  l.pad = 8;
  tile.Letter(fonts, kanji, {0, 0, b.w, b.h}, l);
  const int s = b.w / 3;
  // Shadow under the tile, then the cells with a thin gap between them.
  c.RoundRect({b.x + 6, b.y + 8, b.w, b.h}, 4, style::kInkDeep);
  for (int t = 0; t < 9; ++t) {
    const int tx = (t % 3) * s, ty = (t / 3) * s;
    int dx = 0, dy = 0;
    if (t == moved) {
      dx = 10;
      dy = -12;
    }
    c.Blit(tile, {tx + 1, ty + 1, s - 2, s - 2}, b.x + tx + 1 + dx, b.y + ty + 1 + dy);
  }
}

}  // namespace

Canvas DrawMenuBack(FontBox& fonts) {
  (void)fonts;
  Canvas c(kScreenW, kScreenH, style::kInk);
  // Wave bands at the top and bottom edges, where no screen draws.
  Waves(c, {0, 0, kScreenW, 18}, style::kInk, style::kInkLight, 12);
  Waves(c, {0, 460, kScreenW, 20}, style::kInk, style::kInkLight, 12);
  c.Fill({0, 18, kScreenW, 1}, style::kGoldDark);
  c.Fill({0, 459, kScreenW, 1}, style::kGoldDark);
  // Thin side rules tie the bands together.
  c.Fill({6, 19, 1, 440}, Mix(style::kGoldDark, style::kInk, 0.5));
  c.Fill({kScreenW - 7, 19, 1, 440}, Mix(style::kGoldDark, style::kInk, 0.5));
  return c;
}

Canvas DrawTitle(FontBox& fonts) {
  Canvas c(kScreenW, kScreenH);
  c.VerticalGradient({0, 0, kScreenW, kScreenH}, style::kInkDeep, style::kInk);
  Waves(c, {0, 400, kScreenW, 80}, style::kInk, style::kInkLight, 20);
  c.Fill({0, 400, kScreenW, 1}, style::kGoldDark);

  // The name.
  Lettering name;
  name.face = Face::Latin;
  name.pt = 64;
  name.color = style::kGold;
  name.outline = 3;
  name.outline_color = MakeRgb(0x3A, 0x22, 0x08);
  name.shadow = 4;
  name.pad = 0;
  c.Letter(fonts, "Tilkana", {120, 36, 400, 96}, name);
  Lettering sub;
  sub.face = Face::Gothic;
  sub.pt = 22;
  sub.color = style::kCream;
  sub.pad = 0;
  c.Letter(fonts, "漢字タイル・クイズ", {170, 138, 300, 34}, sub);
  c.Fill({200, 180, 240, 1}, style::kGoldDark);

  PuzzleTile(c, fonts, {48, 214, 180, 180}, "漢", 5);
  PuzzleTile(c, fonts, {412, 214, 180, 180}, "字", 3);

  // A calm plate for the menu: the labels' own ground, edged in gold.
  const Box m = kTitleMenu;
  c.RoundRect({m.x - 10, m.y - 8, m.w + 20, m.h + 16}, 8, style::kGoldDark);
  c.RoundRect({m.x - 8, m.y - 6, m.w + 16, m.h + 12}, 6, style::kInk);

  Lettering hint;
  hint.face = Face::Latin;
  hint.pt = 11;
  hint.color = style::kCream;
  hint.outline = 1;
  hint.outline_color = style::kInkDeep;
  hint.pad = 0;
  // Keys, either side of the menu plate.
  c.Letter(fonts, "\u2191\u2193  SELECT", {40, 462, 200, 16}, hint);
  c.Letter(fonts, "Z  OK      X  BACK", {400, 462, 200, 16}, hint);
  return c;
}

}  // namespace tilkana::assets
