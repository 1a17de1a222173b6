// SPDX-License-Identifier: MIT
// The form object itself: construction and closing.
#include "game/form.h"
#include "dictionary/kanji_dictionary.h"

#include "round/play_screen.h"

namespace tilkana {

TForm1::TForm1(Platform& platform)
    : P(platform), Screen(std::make_unique<PlayScreen>()), MediaPlayer1(platform.player) {
  MediaPlayer1.OnNotify = [this] { MediaPlayer1Notify(); };
}

TForm1::~TForm1() = default;

void TForm1::Close() { P.window.Close(); }

}  // namespace tilkana
