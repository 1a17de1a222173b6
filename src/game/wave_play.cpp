// SPDX-License-Identifier: MIT
// Wave effects, when the effects option is on.
#include "game/form.h"

namespace tilkana {

void TForm1::WavePlay(const std::string& name, int wait) {
  if (Options.SoundOn != 1) return;
  P.effects.PlaySound(DataPath("snd/" + name), wait == 0);
}

}  // namespace tilkana
