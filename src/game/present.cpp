// SPDX-License-Identifier: MIT
// Presenting: the back buffer becomes the visible picture in one copy.
#include "game/form.h"
#include "gfx/bitmaps.h"
#include "gfx/draw.h"

namespace tilkana {

void TForm1::Present() {
  // The menus redraw only when something changes: the same picture is on
  // screen already, so spare the copies (most of the idle menus' work).
  if (BackBuffer.Version() == presented_.back && Image1.Picture.Version() == presented_.image)
    return;
  BitBlt(Image1.Picture, 0, 0, 640, 480, BackBuffer, 0, 0);
  P.window.Repaint(Image1.Picture);
  presented_ = {BackBuffer.Version(), Image1.Picture.Version()};
}

void TForm1::DrawNumber(int value, int width, int x, int y) {
  DrawDigits(BackBuffer, PartsSheet, value, width, x, y);
}

}  // namespace tilkana
