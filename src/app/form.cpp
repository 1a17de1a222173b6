// SPDX-License-Identifier: MIT
// The form object itself: construction and closing.
#include "app/form.h"

namespace tilkana {

TForm1::TForm1(Platform& platform) : P(platform), MediaPlayer1(platform.player) {
  MediaPlayer1.OnNotify = [this] { MediaPlayer1Notify(); };
}

void TForm1::Close() { P.window.Close(); }

}  // namespace tilkana
