// SPDX-License-Identifier: MIT
// The kanji table's line format, shared by the build's table maker, which
// writes it, and the game, which reads it.
//
// The table is UTF-8 text, one line a kanji, each ending in a line feed.
// The first line is kKanjiTableHeader; any later line that starts with '#'
// is a comment. A kanji's line has seven fields parted by tabs:
//
//   kanji  on  kun  meanings  grade  strokes  freq
//
// The kanji is one character beyond ASCII. on, kun and meanings are lists, their items
// parted by '|' (an empty field is an empty list; no item is empty). In an
// item a backslash escapes a backslash, '|', tab, line feed and carriage
// return as \\ \| \t \n \r; no other control character appears. A kun
// reading keeps KANJIDIC2's marks: '.' parts the stem from the okurigana
// (ひ.く), a leading or trailing '-' marks a suffix or a prefix (-か). A
// number is 1 to 99999 without leading zeros, or empty when the dictionary
// gives none. Every text has one spelling, so a line the reader accepts is
// exactly the line the writer makes of what it read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tilkana {

// One kanji as the dictionary gives it; what it does not give is empty or 0.
struct KanjiEntry {
  std::string kanji;                  // the character itself
  std::vector<std::string> on;        // on readings, in katakana
  std::vector<std::string> kun;       // kun readings, in hiragana, marked as above
  std::vector<std::string> meanings;  // English meanings, the commonest first
  int grade = 0;                      // 1-6 the school year, 8 the other jouyou, 9-10 jinmeiyou
  int strokes = 0;                    // the accepted stroke count
  int freq = 0;                       // rank by use in newspapers, 1 the commonest
  bool operator==(const KanjiEntry&) const = default;
};

inline constexpr std::string_view kKanjiTableHeader =
    "#kanji\ton\tkun\tmeanings\tgrade\tstrokes\tfreq";
inline constexpr char kOkuriganaMark = '.';
inline constexpr int kKanjiNumberLimit = 99999;

// The entry's line, with its line feed. Empty items are left out, and so are
// control characters other than those the format escapes; a number outside
// 1 to kKanjiNumberLimit is written as none.
std::string KanjiTableLine(const KanjiEntry& entry);

// A kanji's line without its line feed; nullopt when it breaks the format.
std::optional<KanjiEntry> ParseKanjiTableLine(std::string_view line);

// Whether ParseKanjiTableLine would accept the line, without building the
// entry.
bool IsKanjiTableLine(std::string_view line);

}  // namespace tilkana
