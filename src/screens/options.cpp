// SPDX-License-Identifier: MIT
// The options screen: screen mode, music, effects, joystick, ranking, back.
#include "base/form.h"
#include "gfx/bitmaps.h"
#include "gfx/draw.h"

namespace tilkana {

namespace {

// A damaged save file may hold any byte: show such a value as its default
// picture rather than read outside the caption strip.
int Clamp(int v, int lo, int hi) { return v < lo || v > hi ? lo : v; }

}  // namespace

void TForm1::OptionDraw() {
  BitBlt(BackBuffer, 0, 0, 640, 480, MenuBack, 0, 0);
  BitBlt(BackBuffer, 0, 0, 64, 32, PartsSheet, 256, 424);
  for (int i = 0; i < 5; ++i) BitBlt(BackBuffer, 250, 125 + 50 * i, 64, 32, PartsSheet, 64 * i, 488);
  BitBlt(BackBuffer, 250, 375, 64, 32, PartsSheet, 320, 424);
  BitBlt(BackBuffer, 340, 125, 96, 32, PartsSheet, 320, 488 + 32 * Clamp(FullScreen, 0, 1));
  BitBlt(BackBuffer, 340, 175, 32, 32, PartsSheet, 32 * Clamp(MusicMode, 0, 2), 520);
  BitBlt(BackBuffer, 340, 225, 48, 32, PartsSheet, 96 + 45 * Clamp(SoundOn, 0, 1), 520);
  BitBlt(BackBuffer, 340, 275, 48, 32, PartsSheet, 192 + 45 * Clamp(UseJoystick, 0, 1), 520);
  DrawKeyed(BackBuffer, SpriteOnBlack, SpriteOnWhite, 242, 125 + 50 * MenuPos, 80, 32, 0, 60);
}

void TForm1::OptionAction(Action a) {
  switch (a) {
    case Action::Up:
    case Action::Down:
      MoveCursor(a, 5, &TForm1::OptionDraw);
      return;
    case Action::Confirm:
      break;
    default:
      return;
  }
  switch (MenuPos) {
    case 0:
      ToggleFullScreen();
      break;
    case 1:
      MusicMode = MusicMode + 1;
      // A value from a damaged file steps back into range too.
      if (MusicMode >= 3 || MusicMode < 0) MusicMode = 0;
      break;
    case 2:
      SoundOn = SoundOn == 1 ? 0 : 1;
      break;
    case 3:
      UseJoystick = UseJoystick == 1 ? 0 : 1;
      break;
    case 4:
      Scene = SceneId::RankView0;
      RankDraw();
      break;
    case 5:
      Scene = SceneId::TitleMenu;
      MenuPos = 0;
      TitleDraw();
      break;
    default:
      break;
  }
  if (MenuPos != 4 && Scene != SceneId::TitleMenu) OptionDraw();
}

}  // namespace tilkana
