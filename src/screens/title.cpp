// SPDX-License-Identifier: MIT
// The title screen and its menu: the levels, the options and the exit.
#include "base/form.h"
#include "gfx/bitmaps.h"
#include "gfx/draw.h"
#include "gfx/splash.h"

namespace tilkana {

void TForm1::TitleInit() {
  TitleImage = std::make_unique<Bitmap>(640, 480);
  *TitleImage = P.images.LoadFile(DataPath("lc/title.lc"));
  MenuPos = 0;
  Scene = SceneId::TitleMenu;
}

void TForm1::TitleDraw() {
  if (TitleImage) BitBlt(BackBuffer, 0, 0, 640, 480, *TitleImage, 0, 0);
  for (int l = 0; l < 3; ++l) BitBlt(BackBuffer, 288, 260 + 32 * l, 64, 32, PartsSheet, 360, 300 + 32 * l);
  const int shift = ExtraOpen == 1 ? 32 : 0;
  if (ExtraOpen == 1) BitBlt(BackBuffer, 288, 356, 64, 32, PartsSheet, 360, 396);
  BitBlt(BackBuffer, 288, 356 + shift, 64, 32, PartsSheet, 256, 424);
  BitBlt(BackBuffer, 288, 388 + shift, 64, 32, PartsSheet, 320, 424);
  DrawKeyed(BackBuffer, SpriteOnBlack, SpriteOnWhite, 280, 260 + 32 * MenuPos, 80, 32, 0, 60);
}

void TForm1::TitleAction(Action a) {
  const int last = ExtraOpen == 1 ? 5 : 4;
  switch (a) {
    case Action::Up:
    case Action::Down:
      MoveCursor(a, last, &TForm1::TitleDraw);
      break;
    case Action::Confirm:
      if (MenuPos == last - 1) {
        Scene = SceneId::Options;
        MenuPos = 0;
        OptionDraw();
      } else if (MenuPos == last) {
        CloseWipe(P, Image1);
        Close();
      } else {
        StartRound();
      }
      break;
    default:
      break;
  }
}

void TForm1::StartRound() {
  Level = MenuPos;
  Scene = SceneId::Busy;
  try {
    GameInit();
  } catch (...) {
    // No half set-up round is ever played: back to the title, then the
    // error box tells what went wrong. The error leaves Key before it sets
    // the latch, so set it here: the Confirm still held must not start the
    // round again next frame.
    Scene = SceneId::TitleMenu;
    MenuPos = 0;
    TitleDraw();
    KeyLatch = 1;
    throw;
  }
  WavePlay("01.wav", 0);
  StartDraw();
}

}  // namespace tilkana
