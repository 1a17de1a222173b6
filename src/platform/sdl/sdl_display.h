// Display modes through SDL: the screen's size and depth, and a switch to a
// real 640×480 mode by making the game's window full screen.
#pragma once

#include "platform/display.h"
#include "platform/sdl/sdl_window.h"

namespace tilkana {

class SdlDisplay : public Display {
 public:
  explicit SdlDisplay(SdlWindow& window) : window_(window) {}

  Size ScreenSize() override;
  int Planes() override { return 1; }
  int BitsPixel() override;
  bool EnumDisplaySettings0(DevMode& mode) override;
  int ChangeDisplaySettings(const DevMode* mode, uint32_t flags) override;

 private:
  int DisplayIndex();
  bool CurrentMode(SDL_DisplayMode& m);

  SdlWindow& window_;
};

}  // namespace tilkana
