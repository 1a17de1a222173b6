// SPDX-License-Identifier: MIT
// Joystick 0 calibration: each axis cut into a low third, a centre band and
// a high third.
#include "game/form.h"

namespace tilkana {

void TForm1::JoystickInit() {
  JoyCaps caps;
  if (P.input.JoyGetDevCaps(caps) != 0) {
    Joy.JoyPresent = 0;
    return;
  }
  Joy.JoyPresent = 1;
  Joy.JoyXLow = caps.wXmin + (caps.wXmax - caps.wXmin) / 3;
  Joy.JoyXHigh = caps.wXmax - (caps.wXmax - caps.wXmin) / 3;
  Joy.JoyYLow = caps.wYmin + (caps.wYmax - caps.wYmin) / 3;
  Joy.JoyYHigh = caps.wYmax - (caps.wYmax - caps.wYmin) / 3;
}

}  // namespace tilkana
