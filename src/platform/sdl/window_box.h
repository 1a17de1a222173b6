// The message box drawn inside the game's own window, for where the
// system's box cannot be drawn (no X core fonts, Wayland without zenity).
#pragma once

#include <string>

#include "platform/bitmap.h"

namespace tilkana {

class FontTextRenderer;
class SdlWindow;

// The 640×480 picture of the box: the caption, the UTF-8 text wrapped to
// the box's width, and the OK button. Throws GameError without a font.
Bitmap DrawBoxPicture(FontTextRenderer& text, const std::string& caption,
                      const std::string& message);

// Shows the box in the window until Z or Return is pressed and released,
// or the window is asked to close (the request is kept, as the window
// keeps every close). The picture that was shown comes back afterwards.
// False when nothing could be drawn: then it does not wait.
bool ShowBoxInWindow(SdlWindow& window, FontTextRenderer& text, const std::string& caption,
                     const std::string& message);

}  // namespace tilkana
