// SPDX-License-Identifier: MIT
// The options screen: screen mode, music, effects, joystick, ranking, back.
#include "base/form.h"
#include "base/key_names.h"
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
  CopyRegion(BackBuffer, 0, 0, PartsSheet, layout::kOptionsCaption);
  for (int i = 0; i < 5; ++i)
    CopyRegion(BackBuffer, 250, 125 + 50 * i, PartsSheet, layout::OptionItem(i));
  CopyRegion(BackBuffer, 250, 375, PartsSheet, layout::kExitCaption);
  CopyRegion(BackBuffer, 340, 125, PartsSheet, layout::ScreenValue(Clamp(Options.FullScreen, 0, 1)));
  CopyRegion(BackBuffer, 340, 175, PartsSheet, layout::MusicValue(Clamp(Options.MusicMode, 0, 2)));
  CopyRegion(BackBuffer, 340, 225, PartsSheet, layout::SoundValue(Clamp(Options.SoundOn, 0, 1)));
  CopyRegion(BackBuffer, 340, 275, PartsSheet, layout::JoystickValue(Clamp(Options.UseJoystick, 0, 1)));
  CopyRegionIfHeld(BackBuffer, layout::kKeysX, layout::kKeysY, PartsSheet,
                   KeyStrip(KeyLine::Option, KeysInUse(Joy, Options)));
  DrawKeyed(BackBuffer, SpriteOnBlack, SpriteOnWhite, 242, 125 + 50 * Menu.MenuPos, layout::kCursor);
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
  switch (Menu.MenuPos) {
    case 0:
      ToggleFullScreen();
      break;
    case 1:
      Options.MusicMode = Options.MusicMode + 1;
      // A value from a damaged file steps back into range too.
      if (Options.MusicMode >= 3 || Options.MusicMode < 0) Options.MusicMode = 0;
      break;
    case 2:
      Options.SoundOn = Options.SoundOn == 1 ? 0 : 1;
      break;
    case 3:
      Options.UseJoystick = Options.UseJoystick == 1 ? 0 : 1;
      break;
    case 4:
      Scene = SceneId::RankView0;
      RankDraw();
      break;
    case 5:
      Scene = SceneId::TitleMenu;
      Menu.MenuPos = 0;
      TitleDraw();
      break;
    default:
      break;
  }
  if (Menu.MenuPos != 4 && Scene != SceneId::TitleMenu) OptionDraw();
}

}  // namespace tilkana
