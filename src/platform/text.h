// SPDX-License-Identifier: MIT
// Text drawing with a canvas's font and brush (TextOut).
#pragma once

#include <string>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/window.h"

namespace tilkana {

class TextRenderer {
 public:
  virtual ~TextRenderer() = default;
  // Draws the Shift-JIS text with dst.canvas.font, its cell's top-left at
  // (x, y). A solid brush first fills the text's cell with the brush colour;
  // a clear brush paints only the glyphs. Empty text draws nothing.
  virtual void TextOut(Bitmap& dst, int x, int y, std::string_view sjis) = 0;
  // Finds the font now, so that a missing one is reported at start rather
  // than at the first text drawn. Throws GameError when it cannot be had.
  virtual void PrepareFont(const Font&) {}
  // Whether a font of this family, by that very name, is installed and maps
  // every character of the UTF-8 text.
  virtual bool HasFace(const std::string& family, std::string_view utf8) {
    (void)family;
    (void)utf8;
    return true;
  }

  // UTF-8 text in the face as named, which need hold no kanji (DejaVu for
  // Latin text, IPAGothic for Japanese): what Shift-JIS cannot hold, such
  // as the dictionary's meanings. Brushes as TextOut.
  virtual void TextOutUtf8(Bitmap&, int, int, std::string_view) {}
  // The cell TextOutUtf8 covers; 0×0 when empty.
  virtual Size TextSizeUtf8(const Font&, std::string_view) { return {}; }
};

}  // namespace tilkana
