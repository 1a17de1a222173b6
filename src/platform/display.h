// SPDX-License-Identifier: MIT
// Display modes: the screen's size and depth, and temporary mode changes.
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace tilkana {

constexpr uint32_t DM_BITSPERPEL = 0x40000;
constexpr uint32_t DM_PELSWIDTH = 0x80000;
constexpr uint32_t DM_PELSHEIGHT = 0x100000;
constexpr uint32_t CDS_FULLSCREEN = 4;
constexpr int DISP_CHANGE_SUCCESSFUL = 0;
constexpr int DISP_CHANGE_FAILED = -1;

struct DevMode {
  uint32_t dmBitsPerPel = 0, dmPelsWidth = 0, dmPelsHeight = 0, dmFields = 0;
};

class Display {
 public:
  virtual ~Display() = default;
  // The screen's size as the game sees it: 640×480 while the game covers it
  // with its picture scaled up on the desktop's own mode.
  virtual Size ScreenSize() = 0;
  // The desktop's size less its panels, to choose the window scale by.
  virtual Size UsableArea() = 0;
  // Colour planes times bits per pixel of the current display.
  virtual int Planes() = 0;
  virtual int BitsPixel() = 0;
  // Display mode number 0 of the current display, as a template.
  virtual bool EnumDisplaySettings0(DevMode& mode) = 0;
  // mode null: back to the user's stored settings.
  virtual int ChangeDisplaySettings(const DevMode* mode, uint32_t flags) = 0;
};

}  // namespace tilkana
