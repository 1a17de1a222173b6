// SPDX-License-Identifier: MIT
// Keyboard state for the game's keys, and joystick 0.
#pragma once

#include <cstdint>

namespace tilkana {

// Return, the keypad's Enter and Space confirm as Z does, Escape steps back
// as X does.
enum class VKey {
  Numpad8,
  Up,
  Numpad2,
  Down,
  Numpad4,
  Left,
  Numpad6,
  Right,
  Z,
  X,
  Return,
  KeypadEnter,
  Space,
  Escape,
  S,  // the review's stroke order, the title's study screen
  // The study screen's own: practice, today's set, look-alikes, next pane.
  P,
  D,
  L,
  Tab
};

struct JoyCaps {
  uint32_t wXmin = 0, wXmax = 0, wYmin = 0, wYmax = 0;
};

struct JoyInfo {
  uint32_t wXpos = 0, wYpos = 0, wButtons = 0;
};

constexpr uint32_t JOY_BUTTON1 = 1u;
constexpr uint32_t JOY_BUTTON2 = 2u;
constexpr uint32_t JOY_BUTTON3 = 4u;

class Input {
 public:
  virtual ~Input() = default;
  // Whether the key is down at the moment of the call.
  virtual bool KeyHeld(VKey key) = 0;
  // 0 on success, like the system calls they stand for.
  virtual int JoyGetDevCaps(JoyCaps& caps) = 0;
  virtual int JoyGetPos(JoyInfo& info) = 0;
};

}  // namespace tilkana
