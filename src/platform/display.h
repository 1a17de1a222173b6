// SPDX-License-Identifier: MIT
// The display: its size and depth, and showing the game over all of it.
#pragma once

#include "platform/window.h"

namespace tilkana {

// How the game's picture fills the screen.
enum class FullScreenWay {
  None,      // it does not: the game is in a window (or the switch failed)
  RealMode,  // the display was switched to a mode of the picture's size
  Covering,  // the desktop keeps its mode; the picture, scaled up, covers it
};

class Display {
 public:
  virtual ~Display() = default;
  // The display's size in its current mode.
  virtual Size ScreenSize() = 0;
  // The desktop's size less its panels, to choose the window scale by.
  virtual Size UsableArea() = 0;
  // Bits per pixel of the current display.
  virtual int BitsPerPixel() = 0;
  // Shows the game over the whole screen: a real mode of that size and
  // depth where the display has one, else the desktop covered as it is. The
  // answer says which it was; None when neither could be done. The change is
  // temporary: it is never stored as the user's settings.
  virtual FullScreenWay EnterFullScreen(Size size, int bitsPerPixel) = 0;
  // Back to the user's own mode and a window. True when the display is at
  // the user's mode afterwards.
  virtual bool LeaveFullScreen() = 0;
  // The way the game fills the screen now.
  virtual FullScreenWay FullScreenNow() = 0;
};

}  // namespace tilkana
