// SPDX-License-Identifier: MIT
// The message box drawn inside the game's own window, for where the
// system's box cannot be drawn (no X core fonts, Wayland without zenity).
#pragma once

#include <SDL.h>

#include <string>

#include "platform/bitmap.h"

namespace tilkana {

class FontTextRenderer;
class SdlWindow;

// The 640×480 picture of the box over the dimmed backdrop (black when
// empty): the caption, the UTF-8 text wrapped to the box's width, and the
// OK button. Throws GameError without a font.
Bitmap DrawBoxPicture(FontTextRenderer& text, const std::string& caption,
                      const std::string& message, const Bitmap& backdrop = {});

// What the box makes of the window's events. A confirm key (Z, Return,
// the keypad's Enter, Space) ends it when pressed and released while it
// shows: a key already held when it came up would end it before it is read.
struct BoxState {
  SDL_Keycode pressed = SDLK_UNKNOWN;
  bool dismissed = false, closing = false, repaint = false;
  void Take(const SDL_Event& e);
  bool Over() const { return dismissed || closing; }
};

// Shows the box in the window until BoxState is over: dismissed, or the
// window asked to close (the request is kept, as the window
// keeps every close). The picture that was shown comes back afterwards.
// False when nothing could be drawn: then it does not wait.
bool ShowBoxInWindow(SdlWindow& window, FontTextRenderer& text, const std::string& caption,
                     const std::string& message);

}  // namespace tilkana
