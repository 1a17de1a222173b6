// SPDX-License-Identifier: MIT
// How each screen names its keys for the hands that hold them: the parts
// sheet's strips for the keyboard or a game controller, and the names to
// put into a key line the game letters itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/game_options.h"
#include "base/joystick_calibration.h"
#include "base/sheet_layout.h"

namespace tilkana {

enum class KeyHands { Keyboard, Controller };

// What the input poll reads: the joystick when one answered at start and
// the player chose it, else the keyboard.
constexpr KeyHands KeysInUse(const JoystickCalibration& joy, const GameOptions& options) {
  return joy.JoyPresent == 1 && options.UseJoystick == 1 ? KeyHands::Controller
                                                         : KeyHands::Keyboard;
}

// The key lines the sheet holds, one per kind of screen.
enum class KeyLine { Choose, Next, Name, Option };

constexpr layout::Box KeyStrip(KeyLine line, KeyHands hands) {
  const bool pad = hands == KeyHands::Controller;
  switch (line) {
    case KeyLine::Choose:
      return pad ? layout::kChoosePadKeys : layout::kChooseKeys;
    case KeyLine::Next:
      return pad ? layout::kNextPadKeys : layout::kNextKeys;
    case KeyLine::Name:
      return pad ? layout::kNamePadKeys : layout::kNameKeys;
    case KeyLine::Option:
      break;
  }
  return pad ? layout::kOptionPadKeys : layout::kOptionKeys;
}

// A piece of a key line lettered at run time: text, or (picture.w > 0) the
// sheet's picture of a controller's button, whose letters differ from pad
// to pad.
struct KeyLinePiece {
  std::string text;
  layout::Box picture{};
  bool operator==(const KeyLinePiece&) const = default;
};

// The line with {move}, {confirm}, {back} and {stroke} filled in for
// `hands`: the keyboard's ↑↓←→, Z, X and S as text, the controller's D-pad
// and south, east and north buttons as pictures. Text next to text is one piece, so a keyboard
// line is a single text; any other braces stay as they are.
std::vector<KeyLinePiece> FillKeyLine(std::string_view line, KeyHands hands);

}  // namespace tilkana
