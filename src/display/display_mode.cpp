// SPDX-License-Identifier: MIT
#include "display/display_mode.h"

#include <algorithm>

namespace tilkana {

// Takes the display into full screen and back, and lays out the window for either state.
// SetDisplayMode records the screen size before asking for a change, and RestoreDisplayMode
// compares the current size with that record. Covering the desktop leaves the size as it was, so
// both also ask FullScreenNow.
int SavedScreenWidth = 0;
int SavedScreenHeight = 0;

int ColorDepth(Display& display) { return display.BitsPerPixel(); }

bool ShowsGameFullSize(Display& display) {
  return display.FullScreenNow() != FullScreenWay::None ||
         display.ScreenSize().width == kPictureWidth;
}

bool SetDisplayMode(Display& display, int width, int height) {
  const Size screen = display.ScreenSize();
  // Covering the desktop already shows the picture over the whole screen.
  if ((screen.width == width && screen.height == height) ||
      display.FullScreenNow() == FullScreenWay::Covering)
    return true;
  // Recorded before the attempt, so it is kept even when entering fails; the early return above
  // leaves the previous record untouched.
  SavedScreenWidth = screen.width;
  SavedScreenHeight = screen.height;
  return display.EnterFullScreen({width, height}, ColorDepth(display)) != FullScreenWay::None;
}

bool RestoreDisplayMode(Display& display) {
  // A covered desktop keeps its size: only the way it is shown tells.
  const Size screen = display.ScreenSize();
  if (screen.width == SavedScreenWidth && screen.height == SavedScreenHeight &&
      display.FullScreenNow() != FullScreenWay::Covering)
    return true;
  return display.LeaveFullScreen();
}

void CoveringLayout(Platform& p) {
  const Size screen = p.display.ScreenSize();
  p.window.SetBorder(false);
  p.window.SetStayOnTop(true);
  p.window.SetPosition(0, 0);
  p.window.SetOuterSize(screen.width, screen.height);
}

void WindowLayout(Platform& p) {
  p.window.SetBorder(true);
  p.window.SetStayOnTop(false);
  p.window.SetClientSize(640, 480);
  const Size screen = p.display.ScreenSize();
  // Read once border and client size are set, since the frame counts: an outer width of 656 on a
  // 1920 screen puts the left edge at 632.
  const Size outer = p.window.OuterSize();
  p.window.SetPosition((screen.width - outer.width) / 2, (screen.height - outer.height) / 2);
}

int ChosenScale(int setting, Display& display) {
  if (setting >= 1 && setting <= kMaxWindowScale) return setting;
  return DefaultWindowScale(display.UsableArea());
}

}  // namespace tilkana
