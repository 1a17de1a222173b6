// SPDX-License-Identifier: MIT
// The form's screen mode: full screen and back, the window's own keys.
#include <algorithm>

#include "display/display_mode.h"
#include "game/form.h"

namespace tilkana {

void TForm1::ScreenChange(int width, int height) {
  const bool tried = Options.FullScreen != 0 || ShowsGameFullSize(P.display);
  if (tried && SetDisplayMode(P.display, width, height))
    CoveringLayout(P);
  else
    WindowLayout(P);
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
