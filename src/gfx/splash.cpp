// SPDX-License-Identifier: MIT
#include "gfx/splash.h"

#include "base/wait.h"
#include "gfx/logo.h"

namespace tilkana {

// Two timed animations that block until they end, each repainting the window once a step.
// LogoSplash composes in the back buffer and copies it to the visible picture, while CloseWipe
// paints over the visible picture itself. Each step reads its start tick before drawing, so the
// wait counts the drawing time too.
void LogoSplash(Platform& p, TImage& image, Bitmap& back) {
  const Bitmap logo = p.images.LoadMemory(kLogoBmp, kLogoBmpSize);
  back.canvas.brush = {BrushStyle::Solid, kBlack};
  const int x0 = (back.Width() - 300) / 2;
  const int y0 = (back.Height() - 50) / 2;
  // The first step has width 0 and shows plain black.
  for (int w = 0; w <= 300; w += 10) {
    const uint32_t start = p.clock.GetTickCount();
    FillRect(back, {0, 0, back.Width(), back.Height()});
    BitBlt(back, x0, y0, w, 50, logo, 0, 0);
    BitBlt(image.Picture, 0, 0, back.Width(), back.Height(), back, 0, 0);
    p.window.Repaint(image.Picture);
    WaitSince(p, start, 66);
  }
  WaitSince(p, p.clock.GetTickCount(), 1000);
}

void CloseWipe(Platform& p, TImage& image) {
  Bitmap& pic = image.Picture;
  const int width = pic.Width();
  const int height = pic.Height();
  int r = width;
  pic.canvas.brush = {BrushStyle::Solid, kBlack};
  // At width 640 the left bars cover 0-20, 40-60 and so on, the right bars 620-640, 580-600 down
  // to 20-40; each set fills the other's gaps, so 16 steps blacken everything.
  for (int c = 0; c < width; c += 40, r -= 40) {
    const uint32_t start = p.clock.GetTickCount();
    FillRect(pic, {c, 0, c + 20, height});
    FillRect(pic, {r - 20, 0, r, height});
    p.window.Repaint(pic);
    WaitSince(p, start, 16);
  }
}

}  // namespace tilkana
