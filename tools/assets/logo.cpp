// The studio logo shown before the title: a red seal and the name in gold,
// on black, in 256 colours.
#include "art.h"
#include "layout.h"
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
  seal.face = Face::Brush;
  seal.pt = 26;
  seal.color = 0xFFFFFF;
  seal.pad = 1;
  c.Letter(fonts, "漢", {10, 7, 36, 36}, seal);

  Lettering name;
  name.face = Face::Latin;
  name.pt = 30;
  name.color = style::kGold;
  name.pad = 0;
  c.Letter(fonts, "T I L K A N A", {62, 6, 232, 30}, name);
  c.Fill({64, 40, 228, 1}, style::kGoldDark);
  Lettering small;
  small.face = Face::Latin;
  small.pt = 7;
  small.color = style::kCream;
  small.pad = 0;
  c.Letter(fonts, "KANJI  TILE  QUIZ", {62, 42, 232, 8}, small);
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
