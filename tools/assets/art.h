// SPDX-License-Identifier: MIT
// The pictures of the game, each drawn from nothing but code and fonts, and
// the motifs they share.
#pragma once

#include <vector>

#include "canvas.h"
#include "fonts.h"
#include "words.h"

namespace tilkana::assets {

// The three pictures that carry words come in each language.
Canvas DrawPartsSheet(FontBox& fonts, Lang lang = Lang::English);  // lc/mo00.lc
Canvas DrawSprites();                   // lc/mo01.lc
Canvas DrawPanelSheet(FontBox& fonts, Lang lang = Lang::English);  // lc/mo02.lc
Canvas DrawMenuBack(FontBox& fonts);    // lc/mo03.lc
Canvas DrawTitle(FontBox& fonts, Lang lang = Lang::English);  // lc/title.lc
Canvas DrawTitleGround(FontBox& fonts);  // the title without its keys
// The 300×50 logo and the palette its 256-colour file uses.
Canvas DrawLogo(FontBox& fonts);
std::vector<Rgb> LogoPalette();

// Shared motifs.
// Paper with a fine even grain; (px, py) is where the box lies inside the
// 360×360 panel, so that quarters drawn apart still line up.
void Paper(Canvas& c, Box b, int px, int py);
// Rows of overlapping wave arcs (seigaiha) in the box.
void Waves(Canvas& c, Box b, Rgb ground, Rgb line, int radius);
// The 60×60 candidate box with its top-left at (x, y): flat paper inside a
// hairline at the outermost pixels, which the 45-pixel kanji never reach.
void CandidateBox(Canvas& c, int x, int y);
// The vermilion seal holding 終 ("end") that ends a name early; the kanji
// keeps `margin` pixels of red to the seal's edges.
void EndSeal(Canvas& c, FontBox& fonts, Box stamp, double radius, int px, int margin = 1);
// A game controller's button (or D-pad) filling the square box.
void DrawButton(Canvas& c, Box b, Button which);

}  // namespace tilkana::assets
