// SPDX-License-Identifier: MIT
// One frame: the scene's work, one present, then the rest of the frame time.
#include "game/form.h"
#include "gfx/bitmaps.h"
#include "gfx/splash.h"

namespace tilkana {

void TForm1::AppIdle(bool& Done) {
  const uint32_t start = P.clock.GetTickCount();
  const uint32_t length = static_cast<uint32_t>(FrameWait);
  WindowKeys();
  // A code outside the table (after an error, say) shows the picture only.
  const SceneRow* scene = FindScene(Scene);
  if (scene != nullptr && scene->frame != nullptr) scene->frame(*this);
  // Once the window is closing, the wiped picture stays: no flash back.
  if (!P.window.CloseRequested()) Present();
  WaitSince(start, length);
  Done = false;
}

void TForm1::BootScene() {
  LogoSplash(P, Image1, BackBuffer);
  FrameWait = 33;
  try {
    TitleInit();
  } catch (...) {
    // Without its picture there is no title: the window stays, showing
    // the logo, until the player closes it. No second logo, no loop of
    // error boxes.
    EnterScene(SceneId::Busy);
    throw;
  }
  OpenStartScreen();
}

void TForm1::PlayScene() {
  Key();
  // An answer that ended the round has drawn the ranking or the title.
  if (Scene == SceneId::Play) MainDraw();
}

}  // namespace tilkana
