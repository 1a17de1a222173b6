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

// KANJIDIC2's meanings in the order a learner needs them, which is not
// always the dictionary's: 正 gives "10**40" beside "correct", 合 "0.1"
// beside "fit". Senses that are numbers or units (they start with a digit:
// "10**40", "0.1", "1.8 liter", "9-11PM", "3rd"), notes ("(kokuji)", "(used
// phonetically)") and radical names ("axe radical (no. 69)") are left out
// whenever the kanji has another sense. Counters ("counter for cannons") go
// after the other senses but stay while there is room: for 枚, 台 and 匹 the
// counter is the everyday use. Otherwise the dictionary's order stands.
std::vector<std::string> CommonSensesFirst(const std::vector<std::string>& meanings);

// The characters CP932 holds and gives back unchanged (so a question's
// character, turned into UTF-8, finds its line), sorted by their UTF-8
// bytes. A character that comes twice keeps its first entry.
std::vector<KanjiEntry> TableEntries(const std::vector<KanjidicCharacter>& characters);

// The whole table: its header, a comment that credits the source, and one
// line an entry.
std::string TableText(const KanjidicFile& source, const std::vector<KanjiEntry>& entries);

}  // namespace tilkana::dictionary
