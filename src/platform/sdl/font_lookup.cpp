// SPDX-License-Identifier: MIT
// fontconfig maps "ＭＳ ゴシック" to a font without kanji unless the
// language is Japanese, so each candidate is matched as "ja" and kept only
// when its character set really holds kanji. Family names are not compared:
// which name comes first depends on the locale.
#include "platform/sdl/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <optional>

#include "platform/error.h"
#include "platform/translate.h"

namespace tilkana {

namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

const auto* Fc(const char* s) { return reinterpret_cast<const FcChar8*>(s); }

std::optional<FontFile> Match(const char* family, bool japanese = true) {
  PatternPtr pattern(FcPatternCreate());
  if (!pattern) return std::nullopt;
  FcPatternAddString(pattern.get(), FC_FAMILY, Fc(family));
  if (japanese) FcPatternAddString(pattern.get(), FC_LANG, Fc("ja"));
  if (!FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern)) return std::nullopt;
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
  if (!match || result != FcResultMatch) return std::nullopt;

  FcCharSet* charset = nullptr;
  if (FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &charset) != FcResultMatch) {
    return std::nullopt;
  }
  for (FcChar32 c : {0x4E00u, 0x672Bu, 0x9B31u}) {
    if (japanese && !FcCharSetHasChar(charset, c)) return std::nullopt;
  }
  if (!FcCharSetHasChar(charset, 'A')) return std::nullopt;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FontFile found{reinterpret_cast<const char*>(file), 0};
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &found.index);
  return found;
}

}  // namespace

FontFile FindJapaneseFont(const std::string& face) {
  if (!FcInit()) throw GameError(Tr("fontconfig を初期化できません"));
  for (const char* family : {face.c_str(), "IPAGothic", "sans-serif"}) {
    if (auto found = Match(family)) return *found;
  }
  throw GameError(Tr("日本語フォントが見つかりません: fonts-ipafont-gothic をインストールしてください"),
                  "fontconfig has no font with kanji for " + face + ", IPAGothic or sans-serif");
}

FontFile FindFont(const std::string& face) {
  if (!FcInit()) throw GameError(Tr("fontconfig を初期化できません"));
  for (const char* family : {face.c_str(), "sans-serif"}) {
    if (auto found = Match(family, false)) return *found;
  }
  return FindJapaneseFont(face);
}

std::string FindJapaneseGothic(const std::string& face) { return FindJapaneseFont(face).path; }

}  // namespace tilkana
