// SPDX-License-Identifier: MIT
// Polling once per frame, and the one latch that makes every press act once.
#include <span>

#include "app/form.h"

namespace tilkana {

namespace {

// Key looks up the row of actions the current scene reads and tests each against the keyboard or
// the joystick. While KeyLatch is 0, the first one held goes to that scene's handler and sets the
// latch, which blocks further actions until a call finds nothing in the row held. A row's order is
// thus its priority: with Up and Confirm both down in scene 1, only Up acts.
constexpr Action kMenuRow[] = {Action::Up, Action::Down, Action::Confirm};
constexpr Action kNameRow[] = {Action::Right, Action::Left, Action::Confirm, Action::Back};
constexpr Action kViewRow[] = {Action::Confirm};

// The inputs a scene reads, in priority order.
std::span<const Action> SceneRow(int scene) {
  switch (scene) {
    case 1:
    case 2:
    case 3:
      return kMenuRow;
    case 4:
      return kNameRow;
    case 10:
    case 11:
    case 12:
    case 13:
      return kViewRow;
    default:
      return {};
  }
}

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
      return in.KeyHeld(VKey::Z);
    case Action::Back:
      return in.KeyHeld(VKey::X);
  }
  return false;
}

}  // namespace

void TForm1::Key() {
  const std::span<const Action> row = SceneRow(Scene);
  const bool joystick = JoyPresent == 1 && Options.UseJoystick == 1;
  JoyInfo joy;
  // A joystick in use replaces the keyboard entirely. A failed read runs no action and clears the
  // latch, so a button still down at the next good read acts again.
  if (joystick && P.input.JoyGetPos(joy) != 0) {
    KeyLatch = 0;
    return;
  }
  const auto held = [&](Action a) {
    if (!joystick) return KeyboardHeld(P.input, a);
    switch (a) {
      case Action::Up:
        // Strict comparisons leave the thresholds themselves in the centre: on an axis of 0 to
        // 65535, neither 21845 nor 43690 counts as a push.
        return joy.wYpos < JoyYLow;
      case Action::Down:
        return joy.wYpos > JoyYHigh;
      case Action::Left:
        return joy.wXpos < JoyXLow;
      case Action::Right:
        return joy.wXpos > JoyXHigh;
      case Action::Confirm:
        return (joy.wButtons & JOY_BUTTON1) != 0;
      case Action::Back:
        return (joy.wButtons & JOY_BUTTON2) != 0;
    }
    return false;
  };
  // Should a handler change Scene, dispatch still matches the row chosen above.
  const int scene = Scene;
  bool anyHeld = false;
  for (const Action a : row) {
    if (!held(a)) continue;
    anyHeld = true;
    // anyHeld is already set here, so an input kept down holds the latch.
    if (KeyLatch != 0) continue;
    switch (scene) {
      case 1:
        TitleAction(a);
        break;
      case 2:
        OptionAction(a);
        break;
      case 3:
        PlayAction(a);
        break;
      case 4:
        NameEntryAction(a);
        break;
      default:
        RankViewAction(a);
        break;
    }
    KeyLatch = 1;
  }
  if (!anyHeld) KeyLatch = 0;
}

}  // namespace tilkana
