// SPDX-License-Identifier: MIT
#include "app/display_mode.h"

#include <algorithm>

#include "base/form.h"

namespace tilkana {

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

namespace {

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
  const Size outer = p.window.OuterSize();
  p.window.SetPosition((screen.width - outer.width) / 2, (screen.height - outer.height) / 2);
}

}  // namespace

void TForm1::ScreenChange(int width, int height) {
  const bool tried = Options.FullScreen != 0 || ShowsGameFullSize(P.display);
  if (tried && SetDisplayMode(P.display, width, height))
    CoveringLayout(P);
  else
    WindowLayout(P);
}

int ChosenScale(int setting, Display& display) {
  if (setting >= 1 && setting <= kMaxWindowScale) return setting;
  return DefaultWindowScale(display.UsableArea());
}

void TForm1::ToggleFullScreen() {
  if (Options.FullScreen == 1) {
    Options.FullScreen = 0;
    ScreenReturn();
  } else {
    Options.FullScreen = 1;
    ScreenChange(640, 480);
  }
}

void TForm1::WindowKeys() {
  for (WindowRequest r; (r = P.window.TakeRequest()) != WindowRequest::None;) {
    if (r == WindowRequest::ToggleFullScreen) {
      // Exactly the options screen's screen mode item, so that it shows the change.
      ToggleFullScreen();
      if (Scene == SceneId::Options) OptionDraw();
      continue;
    }
    // Never larger than the desktop can hold.
    const Size usable = P.display.UsableArea();
    const int most = std::clamp(std::min(usable.width / 640, usable.height / 480), 1, kMaxWindowScale);
    const int now = P.window.Scale();
    const int want = std::clamp(now + (r == WindowRequest::ScaleUp ? 1 : -1), 1, std::max(most, now));
    if (want == now) continue;
    WindowScale = want;
    P.window.SetFill(PictureFill::Whole);
    P.window.SetScale(want);
    // A covered screen keeps its layout; the window shows the new size at once, centred.
    if (!ShowsGameFullSize(P.display)) WindowLayout(P);
  }
}

void TForm1::ScreenReturn() {
  RestoreDisplayMode(P.display);
  if (ShowsGameFullSize(P.display))
    CoveringLayout(P);
  else
    WindowLayout(P);
}

}  // namespace tilkana
