// SPDX-License-Identifier: MIT
// The cursor of the screen in front, and the keys held since the last frame
// that acted on them.
#pragma once

#include <cstdint>

namespace tilkana {

struct MenuState {
  int MenuPos = 0;
  uint8_t KeyLatch = 0;
};

}  // namespace tilkana
