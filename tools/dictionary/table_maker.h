// SPDX-License-Identifier: MIT
// From KANJIDIC2's characters to the game's kanji table: the kanji that
// Shift-JIS holds, each with its first few meanings.
#pragma once

#include <string>
#include <vector>

#include "dictionary/kanji_table.h"
#include "kanjidic_xml.h"

namespace tilkana::dictionary {

// The review has room for a line of meanings, not a page.
inline constexpr size_t kMeaningsKept = 4;

// The characters CP932 holds and gives back unchanged (so a question's
// character, turned into UTF-8, finds its line), sorted by their UTF-8
// bytes. A character that comes twice keeps its first entry.
std::vector<KanjiEntry> TableEntries(const std::vector<KanjidicCharacter>& characters);

// The whole table: its header, a comment that credits the source, and one
// line an entry.
std::string TableText(const KanjidicFile& source, const std::vector<KanjiEntry>& entries);

}  // namespace tilkana::dictionary
