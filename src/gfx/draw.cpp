// Keyed sprites, zero padding, digits and letters.
#include "gfx/draw.h"

#include "platform/image_file.h"

namespace tilkana {

void LoadKeyedSprite(Bitmap& onBlack, Bitmap& onWhite, const std::string& fileName) {
  const Bitmap sheet = LoadBitmapFile(fileName);
  const Rect all{0, 0, sheet.Width(), sheet.Height()};
  for (auto [copy, brush] : {std::pair{&onBlack, kBlack}, std::pair{&onWhite, kWhite}}) {
    copy->SetSize(sheet.Width(), sheet.Height());
    copy->canvas.brush.color = brush;
    BrushCopy(*copy, all, sheet, all, kKeyGreen);
  }
}

void DrawKeyed(Bitmap& dst, const Bitmap& onBlack, const Bitmap& onWhite, int x, int y, int w,
               int h, int sx, int sy) {
  AndOrBlt(dst, x, y, w, h, onWhite, onBlack, sx, sy);
}

std::string ZeroPad(const std::string& text, int width) {
  if (static_cast<int>(text.size()) >= width) return text;
  return std::string(width - text.size(), '0') + text;
}

void DrawDigits(Bitmap& dst, const Bitmap& parts, int value, int width, int x, int y) {
  const std::string text = ZeroPad(std::to_string(value), width);
  for (int k = 0; k < width; ++k) {
    const char c = text[k];
    const int d = c >= '0' && c <= '9' ? c - '0' : 0;
    BitBlt(dst, x + 16 * k, y, 16, 32, parts, 16 * d, 360);
  }
}

void DrawGlyph(Bitmap& dst, const Bitmap& parts, int glyph, int x, int y) {
  const int g = glyph >= 0 && glyph <= 29 ? glyph : 28;
  BitBlt(dst, x, y, 16, 32, parts, (g % 15) * 16, 392 + (g / 15) * 32);
}

}  // namespace tilkana
