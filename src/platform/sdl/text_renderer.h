// SPDX-License-Identifier: MIT
// TextOut with a real font: the Japanese gothic found by fontconfig,
// rasterised by SDL_ttf once per text and then blended from a cache.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/text.h"
#include "platform/window.h"

namespace tilkana {

class FontTextRenderer : public TextRenderer {
 public:
  // Throws GameError when no Japanese font is installed or SDL_ttf fails.
  FontTextRenderer();
  ~FontTextRenderer() override;
  FontTextRenderer(const FontTextRenderer&) = delete;
  FontTextRenderer& operator=(const FontTextRenderer&) = delete;

  void TextOut(Bitmap& dst, int x, int y, std::string_view sjis) override;
  void PrepareFont(const Font& font) override;
  bool HasFace(const std::string& family, std::string_view utf8) override;
  void TextOutUtf8(Bitmap& dst, int x, int y, std::string_view utf8) override;
  Size TextSizeUtf8(const Font& font, std::string_view utf8) override;

  // The cell TextOut covers for this text in this font; 0×0 when empty.
  Size TextCell(const Font& font, std::string_view sjis);

  // The bytes of coverage the cache holds, for the memory's sake.
  size_t CachedMaskBytes() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tilkana
