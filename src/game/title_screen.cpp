// SPDX-License-Identifier: MIT
// The title screen and its menu: the levels, the options and the exit.
#include "base/key_names.h"
#include "game/form.h"
#include "gfx/bitmaps.h"
#include "gfx/draw.h"
#include "gfx/splash.h"

namespace tilkana {

void TForm1::TitleInit() {
  TitleImage = std::make_unique<Bitmap>(640, 480);
  *TitleImage = LoadPicture(P.images, BaseDir, "title.lc", PictureLanguage);
  EnterScene(SceneId::TitleMenu);
}

void TForm1::TitleEnter(SceneId from) {
  // Leaving a round's name entry or its review wipes the old picture away;
  // the title then shows at once. From anywhere else the frame shows it.
  const bool wipe = from == SceneId::NameEntry || from == SceneId::Review;
  if (wipe) CloseWipe(P, Image1);
  Menu.MenuPos = 0;
  TitleDraw();
  if (wipe) Present();
}

void TForm1::TitleDraw() {
  if (TitleImage) BitBlt(BackBuffer, 0, 0, 640, 480, *TitleImage, 0, 0);
  // The picture names the keyboard's keys; a controller's cover them.
  const bool pad = KeysInUse(Joy, Options) == KeyHands::Controller;
  if (pad)
    for (int side = 0; side < 2; ++side)
      CopyRegionIfHeld(BackBuffer, layout::TitleKeysX(side), layout::kTitleKeysY, PartsSheet,
                       layout::TitlePadKeys(side));
  // With the review on, S (the controller's north button) opens the study
  // screen, and the right-hand keys say so.
  if (ReviewOn)
    CopyRegionIfHeld(BackBuffer, layout::TitleKeysX(1), layout::kTitleKeysY, PartsSheet,
                     layout::TitleStudyKeys(pad));
  // The menu column the title picture leaves plain: the labels 8 in from the cursor.
  constexpr layout::Box menu = layout::kTitleMenu;
  const auto row = [&](int k) { return menu.y + 32 * k; };
  const int levels = Options.ExtraOpen == 1 ? 4 : 3;
  for (int l = 0; l < levels; ++l)
    CopyRegion(BackBuffer, menu.x + 8, row(l), PartsSheet, layout::LevelCaption(l));
  CopyRegion(BackBuffer, menu.x + 8, row(levels), PartsSheet, layout::kOptionsCaption);
  CopyRegion(BackBuffer, menu.x + 8, row(levels + 1), PartsSheet, layout::kExitCaption);
  DrawKeyed(BackBuffer, SpriteOnBlack, SpriteOnWhite, menu.x, row(Menu.MenuPos), layout::kCursor);
}

void TForm1::TitleAction(Action a) {
  const int last = Options.ExtraOpen == 1 ? 5 : 4;
  switch (a) {
    case Action::Up:
    case Action::Down:
      MoveCursor(a, last, &TForm1::TitleDraw);
      break;
    case Action::Study:
      EnterScene(SceneId::Study);
      break;
    case Action::Confirm:
      if (Menu.MenuPos == last - 1) {
        EnterScene(SceneId::Options);
      } else if (Menu.MenuPos == last) {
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
  Round.Level = Menu.MenuPos;
  BeginRound(&TForm1::GameInit, SceneId::TitleMenu);
}

void TForm1::BeginRound(void (TForm1::*init)(), SceneId back) {
  EnterScene(SceneId::Busy);
  try {
    (this->*init)();
  } catch (...) {
    // No half set-up round is ever played: back where it began, then the
    // error box tells what went wrong. The error leaves Key before it sets
    // the latch, so set it here: the Confirm still held must not start the
    // round again next frame.
    EnterScene(back);
    Menu.KeyLatch = 1;
    throw;
  }
  WavePlay("01.wav", 0);
  StartDraw();
}

}  // namespace tilkana
