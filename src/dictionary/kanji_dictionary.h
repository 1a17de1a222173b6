// SPDX-License-Identifier: MIT
// The kanji dictionary the game shows after a round: readings, meanings,
// grade, strokes and frequency of each kanji Shift-JIS holds, from the table
// the build makes of KANJIDIC2 (see kanji_table.h for its lines). A table
// that is missing or damaged in any line is not used at all: every lookup
// then finds nothing, and the game goes on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/kanji_table.h"

namespace tilkana {

// Shown wherever entries are shown: the dictionary's licence asks for it on
// every screen that displays them.
inline constexpr const char* kKanjiDictionaryCredit = "KANJIDIC2 © EDRDG, CC BY-SA 4.0";

// What the game keeps of an entry's lists when it reads the table. KANJIDIC2's
// longest item is a meaning of 65 characters (肓) and its longest list the 18
// kun readings of 生; the review shows a few lines of each. A longer item is
// cut, ending in "…", and a longer list loses its last items, so a table
// written by hand cannot make the review lay out megabytes of text.
inline constexpr size_t kKanjiItemCharacters = 80;
inline constexpr size_t kKanjiListItems = 32;

// The entry as the game keeps it: its lists and items cut to the limits.
KanjiEntry WithinLimits(KanjiEntry entry);

// Where the table lies under the game's data folder.
inline constexpr const char* kKanjiTableName = "data/kanji.tsv";

// A table read whole and checked, its lines indexed by kanji.
class KanjiTable {
 public:
  KanjiTable() = default;
  // The table in `bytes`; an empty one, and in `fault` why (one line), when
  // any line breaks the format, a kanji comes twice or none comes at all.
  // Items and lists past the limits above are cut here, once.
  static KanjiTable Parse(std::string bytes, std::string& fault);

  // The entry of one kanji, given in UTF-8.
  std::optional<KanjiEntry> Find(std::string_view kanji) const;
  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }

 private:
  struct Row {
    uint32_t key;     // the kanji's UTF-8 bytes, first byte highest
    uint32_t start;   // of the line in bytes_
    uint32_t length;  // without the line feed
  };

  std::string bytes_;
  std::vector<Row> rows_;  // by kanji, byte by byte
};

// The table at `path`, read through the bounded reader; an empty table and a
// one-line warning for the player when it cannot be read or is damaged.
KanjiTable LoadKanjiTable(const std::string& path, std::string& warning);

// The game's dictionary. The table is read at the first lookup (or Load), so
// start-up never waits for it; a fault is told once, on stderr.
class KanjiDictionary {
 public:
  explicit KanjiDictionary(std::string path);

  // The entry of one kanji, given in UTF-8; nullopt when the table has none
  // or could not be used.
  std::optional<KanjiEntry> Lookup(std::string_view kanji);
  // Reads the table now unless that was tried already; whether it holds any.
  bool Load();

 private:
  std::string path_;
  bool tried_ = false;
  KanjiTable table_;
};

}  // namespace tilkana
