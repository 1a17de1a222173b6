// SPDX-License-Identifier: MIT
// The five options the save file keeps, in the order it keeps them: the
// options screen's four, and whether a cleared round has opened the fourth
// level.
#pragma once

#include <cstdint>

namespace tilkana {

struct GameOptions {
  uint8_t FullScreen = 0;   // 1 = full screen at 640×480
  uint8_t UseJoystick = 0;  // 1 = joystick 0 instead of the keyboard
  uint8_t SoundOn = 0;      // 1 = sound effects
  int MusicMode = 0;        // 0 off, 1 or 2 one of the two tunes
  int ExtraOpen = 0;        // 1 = the fourth level is open
  bool operator==(const GameOptions&) const = default;
};

}  // namespace tilkana
