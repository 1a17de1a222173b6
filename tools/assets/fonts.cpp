// SPDX-License-Identifier: MIT
// Font lookup through fontconfig: the family first, then fallbacks, taking a
// match only when it really holds the characters we letter with.
#include "fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <stdexcept>
#include <tuple>
#include <vector>

namespace tilkana::assets {
namespace {

// Turns a face into an installed font file and hands out opened SDL_ttf fonts for it. Get looks in
// open_ first, then asks PathOf, which looks in paths_ before running WantFor and Lookup against
// fontconfig. An empty path from Lookup means no match was accepted, and PathOf turns that into an
// exception. Both libraries start in the constructor and stop in the destructor, so the fonts
// handed out live no longer than their FontBox.
struct PatternFree {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternFree>;

struct Want {
  std::vector<std::string> families;
  const char* lang;  // nullptr for Latin faces
  int weight;
  int spacing;
  std::vector<FcChar32> needs;
};

Want WantFor(Face face) {
  switch (face) {
    case Face::Latin:
      return {{"DejaVu Sans Mono"}, nullptr, FC_WEIGHT_BOLD, FC_MONO, {'A', 'Z', 0x266A, 0x2191}};
    case Face::Gothic:
      return {{"IPAGothic"}, "ja", FC_WEIGHT_REGULAR, FC_MONO, {0x4E00, 0x672B, 0x9B31}};
  }
  return {};
}

std::string Lookup(const Want& want) {
  for (const std::string& family : want.families) {
    PatternPtr pat(FcPatternCreate());
    FcPatternAddString(pat.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (want.lang)
      FcPatternAddString(pat.get(), FC_LANG, reinterpret_cast<const FcChar8*>(want.lang));
    FcPatternAddInteger(pat.get(), FC_WEIGHT, want.weight);
    FcPatternAddInteger(pat.get(), FC_SPACING, want.spacing);
    // FcFontMatch expects both substitutions to have run on the pattern: first the configuration's
    // rules, then defaults for whatever is still unset.
    FcConfigSubstitute(nullptr, pat.get(), FcMatchPattern);
    FcDefaultSubstitute(pat.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, pat.get(), &result));
    if (!match) continue;
    // Both pointers lead into match, which keeps ownership: neither is freed here, and the path is
    // copied into the returned string before match is destroyed.
    FcCharSet* chars = nullptr;
    FcChar8* file = nullptr;
    if (FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &chars) != FcResultMatch ||
        FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
      continue;
    // A substitute face would change every picture: take only the named one.
    FcChar8* matched = nullptr;
    if (FcPatternGetString(match.get(), FC_FAMILY, 0, &matched) != FcResultMatch ||
        want.families.front() != reinterpret_cast<const char*>(matched))
      continue;
    // A failed read leaves the 0 in place, which equals neither bold (200) nor regular (80), so a
    // match without a weight is refused.
    int weight = 0;
    FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight);
    if (weight != want.weight) continue;
    bool all = true;
    for (FcChar32 c : want.needs) all = all && FcCharSetHasChar(chars, c);
    if (all) return reinterpret_cast<const char*>(file);
  }
  return {};
}

}  // namespace

FontBox::FontBox() {
  if (!FcInit()) throw std::runtime_error("fontconfig could not start");
  if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
}

FontBox::~FontBox() {
  // Fonts must be closed while SDL_ttf still runs; left to the map's own destruction, they would
  // be closed after TTF_Quit.
  open_.clear();
  TTF_Quit();
  FcFini();  // releases fontconfig's own caches, which leak checkers report otherwise
}

void FontBox::Closer::operator()(TTF_Font* f) const { TTF_CloseFont(f); }

std::string FontBox::PathOf(Face face) {
  auto it = paths_.find(face);
  if (it != paths_.end()) return it->second;
  std::string path = Lookup(WantFor(face));
  if (path.empty()) {
    const Want want = WantFor(face);
    throw std::runtime_error(
        "no installed font for " + want.families.front() +
        (want.lang ? " (install fonts-ipafont-gothic)" : " Bold (install fonts-dejavu-core)"));
  }
  paths_[face] = path;
  return path;
}

TTF_Font* FontBox::Get(Face face, int px, int outline) {
  auto key = std::make_tuple(face, px, outline);
  auto it = open_.find(key);
  if (it != open_.end()) return it->second.get();
  const std::string path = PathOf(face);
  // At 72 dpi a point is a pixel, so sizes read as the em in pixels.
  TTF_Font* f = TTF_OpenFontDPI(path.c_str(), px, 72, 72);
  if (!f) throw std::runtime_error("cannot open font " + path + ": " + TTF_GetError());
  TTF_SetFontHinting(f, TTF_HINTING_NORMAL);
  // The outline is a setting of the font itself, so it is part of the key: 16 pixels plain and 16
  // pixels with outline 1 are two fonts opened from one path.
  if (outline > 0) TTF_SetFontOutline(f, outline);
  open_.emplace(key, std::unique_ptr<TTF_Font, Closer>(f));
  return f;
}

}  // namespace tilkana::assets
