// SPDX-License-Identifier: MIT
// The cursor moves that the title, the options and the answer column share.
#include "game/form.h"

namespace tilkana {

void TForm1::MoveCursor(Action a, int last, void (TForm1::*redraw)()) {
  if (a == Action::Up)
    Menu.MenuPos = Menu.MenuPos - 1 < 0 ? last : Menu.MenuPos - 1;
  else
    Menu.MenuPos = Menu.MenuPos + 1 > last ? 0 : Menu.MenuPos + 1;
  if (redraw != nullptr) (this->*redraw)();
  WavePlay("00.wav", a == Action::Up ? 1 : 0);
}

}  // namespace tilkana
