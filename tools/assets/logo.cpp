// SPDX-License-Identifier: MIT
// The studio logo shown before the title: a red seal and the name in gold,
// on black, in 256 colours.
#include "art.h"
#include "base/sheet_layout.h"
#include "style.h"

namespace tilkana::assets {

Canvas DrawLogo(FontBox& fonts) {
  using namespace layout;
  Canvas c(kLogoW, kLogoH, 0x000000);
  // Square seal with 漢, slightly rounded like a stamp.
  c.RoundRect({6, 3, 44, 44}, 5, style::kVermilion);
  c.RoundRect({9, 6, 38, 38}, 3, 0x000000);
  c.RoundRect({10, 7, 36, 36}, 3, style::kVermilion);
  Lettering seal;
  seal.face = Face::Gothic;
  seal.px = style::kSealPx;
  seal.color = 0xFFFFFF;
  seal.align = Align::Centre;
  c.Letter(fonts, "漢", {10, 7, 36, 36}, seal);

  // The name as the title letters it, and a second line in caption size.
  Lettering name;
  name.px = style::kNamePx;
  name.color = style::kGold;
  name.align = Align::Centre;
  c.Letter(fonts, "TILKANA", {58, 0, 240, 30}, name);
  c.Fill({70, 30, 216, 1}, style::kGoldDark);
  Lettering small;
  small.px = style::kCaptionPx;
  small.color = style::kCream;
  small.align = Align::Centre;
  c.Letter(fonts, "KANJI TILE QUIZ", {58, 31, 240, 19}, small);
  return c;
}

std::vector<Rgb> LogoPalette() {
  // Ramps from black to each colour the logo uses, and red to white for the
  // seal's kanji: antialiased edges blend only along these.
  std::vector<Rgb> pal;
  const Rgb ends[] = {style::kGold, style::kGoldDark, style::kCream, style::kVermilion};
  for (Rgb e : ends)
    for (int i = 0; i < 52; ++i) pal.push_back(Mix(0x000000, e, i / 51.0));
  for (int i = 0; i < 48; ++i) pal.push_back(Mix(style::kVermilion, 0xFFFFFF, (i + 1) / 48.0));
  return pal;  // 256 entries
}

}  // namespace tilkana::assets
