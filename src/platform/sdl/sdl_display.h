// SPDX-License-Identifier: MIT
// Display modes through SDL: the screen's size and depth, and the switch to
// 640×480: a real mode where the display has one, else the desktop's own
// mode with the picture scaled up (which the game sees as 640×480).
#pragma once

#include "platform/display.h"
#include "platform/sdl/sdl_window.h"

namespace tilkana {

class SdlDisplay : public Display {
 public:
  explicit SdlDisplay(SdlWindow& window) : window_(window) {}

  Size ScreenSize() override;
  Size UsableArea() override;
  int Planes() override { return 1; }
  int BitsPixel() override;
  bool EnumDisplaySettings0(DevMode& mode) override;
  int ChangeDisplaySettings(const DevMode* mode, uint32_t flags) override;

 private:
  int DisplayIndex();
  bool CurrentMode(SDL_DisplayMode& m);
  // Whether the modes SDL lists are ones the display really switches to.
  bool RealModes();

  SdlWindow& window_;
};

}  // namespace tilkana
