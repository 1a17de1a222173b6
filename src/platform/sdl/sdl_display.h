// SPDX-License-Identifier: MIT
// Display modes through SDL: the screen's size and depth, and full screen
// as a real 640×480 mode where the display has one, else the desktop's own
// mode covered by the picture scaled up.
#pragma once

#include "platform/display.h"
#include "platform/sdl/sdl_window.h"

namespace tilkana {

class SdlDisplay : public Display {
 public:
  explicit SdlDisplay(SdlWindow& window) : window_(window) {}

  Size ScreenSize() override;
  Size UsableArea() override;
  int BitsPerPixel() override;
  FullScreenWay EnterFullScreen(Size size, int bitsPerPixel) override;
  bool LeaveFullScreen() override;
  FullScreenWay FullScreenNow() override { return window_.FullScreenNow(); }

 private:
  int DisplayIndex();
  bool CurrentMode(SDL_DisplayMode& m);
  // Whether the modes SDL lists are ones the display really switches to.
  bool RealModes();
  // A real switch to a listed mode of exactly that size, the depth kept if
  // the display has it there; true when the display has the size afterwards.
  bool SwitchTo(Size size, int bitsPerPixel);

  SdlWindow& window_;
};

}  // namespace tilkana
