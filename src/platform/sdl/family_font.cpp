// SPDX-License-Identifier: MIT
#include "platform/sdl/family_font.h"

#include <memory>

// Windows finds the faces it ships by their names (family_font_win.cpp).
#ifndef _WIN32
#include <fontconfig/fontconfig.h>
#endif

namespace tilkana {

#ifndef _WIN32
namespace {

// Asks fontconfig for its best match to a family, then accepts it only if it bears that exact name
// and its character set covers the text, decoded here from UTF-8. The patterns are freed by their
// owning pointers on each early return.
struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

const auto* Fc(const char* s) { return reinterpret_cast<const FcChar8*>(s); }

bool HasFamily(FcPattern* font, const std::string& family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (family == reinterpret_cast<const char*>(name)) return true;
  return false;
}

}  // namespace
#endif

std::u32string Utf8CodePoints(std::string_view utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const int n = b < 0x80                ? 0
                  : b >= 0xF0 && b < 0xF8 ? 3
                  : b >= 0xE0             ? 2
                  : b >= 0xC2 && b < 0xE0 ? 1
                                          : -1;
    // A sequence running past the end is dropped one byte at a time, so later bytes still get
    // their turn as starts.
    if (n < 0 || i + n >= utf8.size() + (n == 0)) {
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: for C3 A9, C3 & 1F is 3, and 3 << 6 | 29 gives E9.
    char32_t c = n == 0 ? b : b & (0x3F >> n);
    bool ok = true;
    for (int k = 1; k <= n; ++k) {
      const auto t = static_cast<unsigned char>(utf8[i + k]);
      ok = ok && (t & 0xC0) == 0x80;
      c = c << 6 | (t & 0x3F);
    }
    if (!ok) {
      ++i;
      continue;
    }
    out += c;
    i += n + 1;
  }
  return out;
}

#ifndef _WIN32
std::optional<FontFile> FindFamilyFont(const std::string& family, std::string_view utf8) {
  if (family.empty() || !FcInit()) return std::nullopt;
  PatternPtr pattern(FcPatternCreate());
  if (!pattern) return std::nullopt;
  FcPatternAddString(pattern.get(), FC_FAMILY, Fc(family.c_str()));
  if (!FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern)) return std::nullopt;
  // Both substitutions must come before FcFontMatch, which expects a completed pattern.
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
  // fontconfig offers a substitute when the family is not installed, so a successful match alone
  // proves nothing.
  if (!match || result != FcResultMatch || !HasFamily(match.get(), family)) return std::nullopt;
  FcCharSet* charset = nullptr;
  if (FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &charset) != FcResultMatch)
    return std::nullopt;
  // An empty text asks for no characters and passes.
  for (const char32_t c : Utf8CodePoints(utf8))
    if (!FcCharSetHasChar(charset, c)) return std::nullopt;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  // The strings and the character set belong to the match, so the path is copied before it is
  // freed.
  FontFile found{reinterpret_cast<const char*>(file), 0};
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &found.index);
  return found;
}

#endif

}  // namespace tilkana
