// SPDX-License-Identifier: MIT
// A face chosen by name on Windows: one of the fonts the game folder ships,
// when its family is named exactly and it maps every character asked for.
#include <SDL_ttf.h>

#include <memory>

#include "platform/sdl/family_font.h"
#include "platform/sdl/font_lookup.h"

namespace tilkana {

namespace {

struct FontCloser {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

bool MapsAll(const FontFile& file, std::string_view utf8) {
  if (utf8.empty()) return true;
  if (TTF_WasInit() == 0) return false;
  std::unique_ptr<TTF_Font, FontCloser> font(TTF_OpenFontIndex(file.path.c_str(), 12, file.index));
  if (!font) return false;
  for (const char32_t c : Utf8CodePoints(utf8))
    if (TTF_GlyphIsProvided32(font.get(), static_cast<Uint32>(c)) == 0) return false;
  return true;
}

}  // namespace

std::optional<FontFile> FindFamilyFont(const std::string& family, std::string_view utf8) {
  const char* face = family == "IPAGothic" || family == "IPAゴシック" ? "IPAGothic"
                     : family == "DejaVu Sans"                        ? "DejaVu Sans"
                     : family == "DejaVu Sans Mono"                   ? "DejaVu Sans Mono"
                                                                      : nullptr;
  if (face == nullptr) return std::nullopt;
  try {
    const FontFile file = face[0] == 'I' ? FindJapaneseFont(face) : FindFont(face);
    if (MapsAll(file, utf8)) return file;
  } catch (...) {
  }
  return std::nullopt;
}

}  // namespace tilkana
