// SPDX-License-Identifier: MIT
// Finds an installed font file that can draw the game's kanji.
#pragma once

#include <string>

namespace tilkana {

struct FontFile {
  std::string path;
  int index = 0;  // the face within a collection
};

// The best match for the face that holds kanji, trying the face, then
// IPAGothic, then any sans-serif, all as Japanese. Throws GameError when no
// installed font has them.
FontFile FindJapaneseFont(const std::string& face);

// The face as fontconfig matches it, for Latin text: it need hold no kanji.
// Throws GameError when fontconfig finds nothing.
FontFile FindFont(const std::string& face);

// The path of FindJapaneseFont.
std::string FindJapaneseGothic(const std::string& face);

}  // namespace tilkana
