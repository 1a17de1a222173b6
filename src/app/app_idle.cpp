// SPDX-License-Identifier: MIT
// One frame: the scene's work, one present, then the rest of the frame time.
#include "app/form.h"
#include "gfx/bitmaps.h"
#include "gfx/splash.h"

namespace tilkana {

void TForm1::AppIdle(bool& Done) {
  const uint32_t start = P.clock.GetTickCount();
  const uint32_t length = static_cast<uint32_t>(FrameWait);
  WindowKeys();
  switch (static_cast<unsigned>(Scene)) {
    case 0:
      LogoSplash(P, Image1, BackBuffer);
      FrameWait = 33;
      try {
        TitleInit();
      } catch (...) {
        // Without its picture there is no title: the window stays, showing
        // the logo, until the player closes it. No second logo, no loop of
        // error boxes.
        Scene = 99;
        throw;
      }
      TitleDraw();
      break;
    case 1:
    case 2:
    case 4:
    case 10:
    case 11:
    case 12:
    case 13:
      Key();
      break;
    case 3:
      Key();
      if (Scene == 3) MainDraw();
      break;
    default:  // 5 to 9, 99 and anything else: the picture only
      break;
  }
  // Once the window is closing, the wiped picture stays: no flash back.
  if (!P.window.CloseRequested()) Present();
  WaitSince(start, length);
  Done = false;
}

}  // namespace tilkana
