// SPDX-License-Identifier: MIT
// Every word lettered into the pictures, once for each language the game
// speaks. Both sets fill the same regions: only the lettering differs.
#pragma once

#include <string>
#include <vector>

#include "fonts.h"

namespace tilkana::assets {

enum class Lang { English, Japanese };

// A game controller's button, drawn rather than lettered: pads print
// different letters on the same buttons, so each is named by where it sits.
enum class Button {
  None,
  South,          // the lowest of the four face buttons
  East,           // the rightmost
  North,          // the highest
  DpadUpDown,     // the D-pad, its up and down arms lit
  DpadLeftRight,  // its left and right arms lit
  Dpad,           // all four lit
};

// One piece of a key line: lettering, or (empty text, no button) the seal
// that ends a name; a button stands before its lettering.
struct KeyPart {
  std::string text;
  bool joined = false;  // set close to the part before, as one phrase with it
  Button button = Button::None;
};

struct Words {
  // The face and sizes of the words below; values that read the same in
  // both languages (OFF, ON, ♪1) keep the Latin face.
  Face face;
  int captionPx, hintPx, promptPx;
  std::string score, time, stage, name;  // headings
  std::string levels[4];
  std::string options, exit;
  std::string places[5];
  std::string items[5];  // screen, music, sound effects, controller, ranking
  std::string window, fullScreen;
  std::vector<KeyPart> chooseKeys, optionKeys, nextKeys, nameKeys;
  std::string namePrompt;
  std::string titleKeys[2];  // left and right of the title's menu plate
  // The same key lines with a game controller in the player's hands.
  std::vector<KeyPart> choosePadKeys, optionPadKeys, nextPadKeys, namePadKeys;
  std::vector<KeyPart> titlePadKeys[2];
  // The title's right-hand keys with the study screen's key added.
  std::string titleStudyKeys;
  std::vector<KeyPart> titleStudyPadKeys;
};

const Words& WordsFor(Lang lang);

}  // namespace tilkana::assets
