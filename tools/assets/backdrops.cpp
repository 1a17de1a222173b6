// SPDX-License-Identifier: MIT
// The two full-screen pictures: the menu and play background, and the title.
#include <cmath>
#include <string>

#include "art.h"
#include "base/sheet_layout.h"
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
  l.face = Face::Gothic;
  l.px = 150;
  l.color = MakeRgb(0x20, 0x1C, 0x2C);
  l.align = Align::Centre;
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
  Canvas c(kScreenW, kScreenH, style::kInk);
  const Rgb rule = Mix(style::kGoldDark, style::kInk, 0.5);
  // The options and ranking screens put their caption at the top-left
  // corner: the wave band leaves it a tab of plain ground.
  const int tab_w = 76, tab_h = 40;
  Waves(c, {tab_w, 0, kScreenW - tab_w, 18}, style::kInk, style::kInkLight, 12);
  c.Fill({tab_w, 18, kScreenW - tab_w, 1}, style::kGoldDark);
  c.Disc(tab_w + 0.5, 18.5, 2, style::kGoldDark);
  c.Fill({6, tab_h, 1, 459 - tab_h}, rule);
  c.Disc(6.5, tab_h + 0.5, 2, rule);
  c.Fill({kScreenW - 7, 19, 1, 440}, rule);
  // The keys differ from screen to screen: each screen shows its own under
  // this rule (the parts sheet holds them).
  c.Fill({0, 459, kScreenW, 1}, style::kGoldDark);
  return c;
}

Canvas DrawTitleGround(FontBox& fonts) {
  Canvas c(kScreenW, kScreenH);
  c.VerticalGradient({0, 0, kScreenW, kScreenH}, style::kInkDeep, style::kInk);
  Waves(c, {0, 400, kScreenW, 80}, style::kInk, style::kInkLight, 20);
  c.Fill({0, 400, kScreenW, 1}, style::kGoldDark);

  // The name, lettered as on the logo.
  Lettering name;
  name.px = style::kTitlePx;
  name.color = style::kGold;
  name.outline = 3;
  name.outline_color = MakeRgb(0x3A, 0x22, 0x08);
  name.shadow = 4;
  name.shadow_color = MakeRgb(0x3A, 0x22, 0x08);
  name.align = Align::Centre;
  c.Letter(fonts, "TILKANA", {100, 30, 440, 100}, name);
  Lettering sub;
  sub.face = Face::Gothic;
  sub.px = style::kSealPx;
  sub.color = style::kCream;
  sub.align = Align::Centre;
  c.Letter(fonts, "漢字タイル・クイズ", {170, 134, 300, 40}, sub);
  c.Fill({200, 180, 240, 1}, style::kGoldDark);

  PuzzleTile(c, fonts, {48, 214, 180, 180}, "漢", 5);
  PuzzleTile(c, fonts, {412, 214, 180, 180}, "字", 3);

  // A calm plate for the menu: the labels' own ground, edged in gold.
  const Box m = kTitleMenu;
  c.RoundRect({m.x - 10, m.y - 8, m.w + 20, m.h + 16}, 8, style::kGoldDark);
  c.RoundRect({m.x - 8, m.y - 6, m.w + 16, m.h + 12}, 6, style::kInk);
  return c;
}

Canvas DrawTitle(FontBox& fonts, Lang lang) {
  const Words& w = WordsFor(lang);
  Canvas c = DrawTitleGround(fonts);
  // Keys, either side of the menu plate.
  for (int side = 0; side < 2; ++side)
    c.Letter(fonts, w.titleKeys[side], {40 + 360 * side, 459, 200, 21},
             style::HintLettering(Align::Centre, w.face));
  return c;
}

}  // namespace tilkana::assets
