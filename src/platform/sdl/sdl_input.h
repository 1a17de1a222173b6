// SPDX-License-Identifier: MIT
// The keyboard's current state and joystick 0, read from SDL.
#pragma once

#include "platform/input.h"
#include "platform/sdl/sdl_handles.h"

namespace tilkana {

class SdlInput : public Input {
 public:
  // Opens joystick 0 if one is there now; later arrivals are not seen.
  SdlInput();
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  bool KeyHeld(VKey key) override;
  int JoyGetDevCaps(JoyCaps& caps) override;
  int JoyGetPos(JoyInfo& info) override;

 private:
  bool joystickSystem_ = false;
  GameControllerPtr controller_;
  JoystickPtr joystick_;
  // Return or the keypad's Enter went down with Alt (the screen mode key):
  // it confirms nothing until it is let go.
  bool enterWithAlt_[2] = {false, false};
};

}  // namespace tilkana
