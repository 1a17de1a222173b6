// SPDX-License-Identifier: MIT
// Whether a joystick is there, and where its axes count as pushed.
#pragma once

#include <cstdint>

namespace tilkana {

struct JoystickCalibration {
  uint8_t JoyPresent = 0;
  uint32_t JoyXLow = 0, JoyXHigh = 0, JoyYLow = 0, JoyYHigh = 0;
};

}  // namespace tilkana
