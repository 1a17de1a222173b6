// SPDX-License-Identifier: MIT
// Joystick 0 calibration: each axis cut into a low third, a centre band and
// a high third.
#include "base/form.h"

namespace tilkana {

void TForm1::JoystickInit() {
  JoyCaps caps;
  if (P.input.JoyGetDevCaps(caps) != 0) {
    JoyPresent = 0;
    return;
  }
  JoyPresent = 1;
  JoyXLow = caps.wXmin + (caps.wXmax - caps.wXmin) / 3;
  JoyXHigh = caps.wXmax - (caps.wXmax - caps.wXmin) / 3;
  JoyYLow = caps.wYmin + (caps.wYmax - caps.wYmin) / 3;
  JoyYHigh = caps.wYmax - (caps.wYmax - caps.wYmin) / 3;
}

}  // namespace tilkana
