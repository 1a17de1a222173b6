// SPDX-License-Identifier: MIT
#include "game/key_line.h"

#include <string>

#include "gfx/bitmaps.h"
#include "gfx/draw.h"
#include "review/review_layout.h"
#include "review/review_painter.h"
#include "review/review_panel.h"

namespace tilkana {

// Measures all pieces first, then clears the footer below its top row and draws them left to right
// from a centred start. A piece with a picture width is drawn as that picture, not as text.
void DrawFooterKeyLine(Bitmap& dst, TextRenderer& text, const std::vector<KeyLinePiece>& pieces) {
  using namespace review_layout;
  ReviewPainter p(dst, text);
  std::string words;
  for (const KeyLinePiece& k : pieces) words += k.text;
  // One face is chosen from all the words together, so measuring and drawing agree.
  const char* face = LabelFace(words);
  int width = 0;
  for (const KeyLinePiece& k : pieces)
    width += k.picture.w > 0 ? k.picture.w : p.Width(face, 9, k.text);
  p.Fill(0, kFooterY + 1, 640, 480 - kFooterY - 1, kBackground);
  int x = (640 - width) / 2;
  for (const KeyLinePiece& k : pieces) {
    if (k.picture.w > 0) {
      const int y = kFooterY + 1 + (480 - kFooterY - 1 - k.picture.h) / 2;
      CopyRegionIfHeld(dst, x, y, PartsSheet, k.picture);
      x += k.picture.w;
    } else {
      x += p.Text(x, kFooterY + 4, face, 9, kText, k.text);
    }
  }
}

}  // namespace tilkana
