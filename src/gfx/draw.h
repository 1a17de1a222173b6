// SPDX-License-Identifier: MIT
// Keyed sprites, zero padding and the digit and letter strips.
#pragma once

#include <string>

#include "base/sheet_layout.h"
#include "platform/bitmap.h"
#include "platform/image_file.h"

namespace tilkana {

// Fills the two keyed copies of the sprite sheet from one picture file: the
// key green becomes black in one and white in the other. Throws GameError.
void LoadKeyedSprite(ImageFiles& files, Bitmap& onBlack, Bitmap& onWhite,
                     const std::string& fileName);

// Draws a rectangle of the sprite sheet with the key colour transparent:
// AND the white copy, then OR the black copy.
void DrawKeyed(Bitmap& dst, const Bitmap& onBlack, const Bitmap& onWhite, int x, int y, int w,
               int h, int sx, int sy);
// The same for a region of the sheet's layout.
inline void DrawKeyed(Bitmap& dst, const Bitmap& onBlack, const Bitmap& onWhite, int x, int y,
                      layout::Box from) {
  DrawKeyed(dst, onBlack, onWhite, x, y, from.w, from.h, from.x, from.y);
}

// Copies a region of a sheet's layout to (x, y) of dst.
inline void CopyRegion(Bitmap& dst, int x, int y, const Bitmap& sheet, layout::Box from) {
  BitBlt(dst, x, y, from.w, from.h, sheet, from.x, from.y);
}

// Copies a region that only the shipped parts sheet holds (a screen's keys,
// the name entry's prompt); a sheet that ends before it shows nothing.
inline void CopyRegionIfHeld(Bitmap& dst, int x, int y, const Bitmap& sheet, layout::Box from) {
  if (sheet.Width() >= from.x + from.w && sheet.Height() >= from.y + from.h)
    CopyRegion(dst, x, y, sheet, from);
}

// "0" put in front until the text is at least `width` long.
std::string ZeroPad(const std::string& text, int width);

// Draws the first `width` characters of the zero-padded decimal value as
// digits of the strip at (16·d, 360) of `parts`, 16 pixels apart. A value
// that cannot be shown (negative, or a character that is no digit) draws
// those cells as 0 rather than reading outside the strip.
void DrawDigits(Bitmap& dst, const Bitmap& parts, int value, int width, int x, int y);

// Glyph g of the letter strip; codes outside 0..29 draw as the blank (28).
void DrawGlyph(Bitmap& dst, const Bitmap& parts, int glyph, int x, int y);

}  // namespace tilkana
