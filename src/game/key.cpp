// SPDX-License-Identifier: MIT
// Polling once per frame, and the one latch that makes every press act once.
#include <span>

#include "base/key_names.h"
#include "game/form.h"

namespace tilkana {

namespace {

// Turns held keys or a controller's state into actions for the current scene, one per press. Key
// takes the scene's row, tests its listed actions on the device KeysInUse picks, and hands the
// first held one to the row's handler if Menu.KeyLatch is open. The latch then stays shut until a
// poll finds none of the listed actions held. ConfirmHeld asks about Confirm alone and leaves the
// latch untouched.
bool KeyboardHeld(Input& in, Action a) {
  switch (a) {
    case Action::Up:
      return in.KeyHeld(VKey::Numpad8) || in.KeyHeld(VKey::Up);
    case Action::Down:
      return in.KeyHeld(VKey::Numpad2) || in.KeyHeld(VKey::Down);
    case Action::Left:
      return in.KeyHeld(VKey::Numpad4) || in.KeyHeld(VKey::Left);
    case Action::Right:
      return in.KeyHeld(VKey::Numpad6) || in.KeyHeld(VKey::Right);
    case Action::Confirm:
      return in.KeyHeld(VKey::Z) || in.KeyHeld(VKey::Return) || in.KeyHeld(VKey::KeypadEnter) ||
             in.KeyHeld(VKey::Space);
    case Action::Back:
      return in.KeyHeld(VKey::X) || in.KeyHeld(VKey::Escape);
    case Action::Strokes:
    case Action::Study:
      return in.KeyHeld(VKey::S);
    case Action::Practice:
      return in.KeyHeld(VKey::P);
    case Action::Daily:
      return in.KeyHeld(VKey::D);
    case Action::LookAlikes:
      return in.KeyHeld(VKey::L);
    case Action::NextPane:
      return in.KeyHeld(VKey::Tab);
  }
  return false;
}

}  // namespace

// A controller that cannot be read counts as not held; the keyboard is not tried in its place.
bool TForm1::ConfirmHeld() {
  if (KeysInUse(Joy, Options) == KeyHands::Controller) {
    JoyInfo joy;
    return P.input.JoyGetPos(joy) == 0 && (joy.wButtons & JOY_BUTTON1) != 0;
  }
  return KeyboardHeld(P.input, Action::Confirm);
}

void TForm1::Key() {
  const SceneRow* scene = FindScene(Scene);
  const std::span<const Action> inputs =
      scene != nullptr ? scene->inputs : std::span<const Action>{};
  const bool joystick = KeysInUse(Joy, Options) == KeyHands::Controller;
  JoyInfo joy;
  if (joystick && P.input.JoyGetPos(joy) != 0) {
    // A failed read counts as everything released, so the next good one may act at once.
    Menu.KeyLatch = 0;
    return;
  }
  const auto held = [&](Action a) {
    if (!joystick) return KeyboardHeld(P.input, a);
    switch (a) {
      case Action::Up:
        return joy.wYpos < Joy.JoyYLow;
      case Action::Down:
        return joy.wYpos > Joy.JoyYHigh;
      case Action::Left:
        // The thresholds themselves belong to the centre band: for an axis of 0 to 65535 JoyXLow
        // is 21845, so 21844 is Left and 21845 is not.
        return joy.wXpos < Joy.JoyXLow;
      case Action::Right:
        return joy.wXpos > Joy.JoyXHigh;
      case Action::Confirm:
        return (joy.wButtons & JOY_BUTTON1) != 0;
      case Action::Back:
        return (joy.wButtons & JOY_BUTTON2) != 0;
      // The north button: the review's strokes, the title's study screen,
      // the study screen's next pane. The pad reaches every pane's start
      // through Confirm.
      case Action::Strokes:
      case Action::Study:
      case Action::NextPane:
        return (joy.wButtons & JOY_BUTTON3) != 0;
      case Action::Practice:
      case Action::Daily:
      case Action::LookAlikes:
        return false;
    }
    return false;
  };
  bool anyHeld = false;
  const auto read = [&](std::span<const Action> row) {
    for (const Action a : row) {
      if (!held(a)) continue;
      anyHeld = true;
      // anyHeld is already set here, so a second key pressed while the first is down does nothing
      // itself but still keeps the latch shut.
      if (Menu.KeyLatch != 0) continue;
      scene->action(*this, a);
      Menu.KeyLatch = 1;
    }
  };
  read(inputs);
  if (ReviewOn && scene != nullptr) read(scene->reviewInputs);
  if (!anyHeld) Menu.KeyLatch = 0;
}

}  // namespace tilkana
