// Presenting: the back buffer becomes the visible picture in one copy.
#include "app/form.h"
#include "gfx/bitmaps.h"
#include "gfx/draw.h"

namespace tilkana {

void TForm1::Present() {
  BitBlt(Image1.Picture, 0, 0, 640, 480, BackBuffer, 0, 0);
  P.window.Repaint(Image1.Picture);
}

void TForm1::DrawNumber(int value, int width, int x, int y) {
  DrawDigits(BackBuffer, PartsSheet, value, width, x, y);
}

}  // namespace tilkana
