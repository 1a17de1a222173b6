// SPDX-License-Identifier: MIT
// Kanji tables from any bytes: a table is used whole or not at all, every
// line of a used table is found by its kanji (cut to the game's limits), and
// every line the reader accepts is exactly what the writer makes of the entry
// read from it.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "dictionary/kanji_dictionary.h"
#include "fuzz_check.h"

namespace tilkana::fuzz {

inline void FuzzDictionary(Bytes data) {
  const std::string bytes(data.begin(), data.end());
  std::string fault;
  const KanjiTable table = KanjiTable::Parse(bytes, fault);
  Require(table.empty() != fault.empty(), "a table is refused, with a reason, exactly when empty");
  Require(fault.find('\n') == std::string::npos, "the reason is one line");

  const std::string_view all = bytes;
  size_t kanji = 0;
  for (size_t start = 0; start < all.size();) {
    const size_t end = std::min(all.find('\n', start), all.size());
    const std::string_view line = all.substr(start, end - start);
    start = end + 1;
    const auto entry = ParseKanjiTableLine(line);
    Require(entry.has_value() == IsKanjiTableLine(line), "the check and the parse agree");
    if (!entry) {
      Require(table.empty() || line.starts_with('#'), "a used table has no other lines");
      continue;
    }
    Require(KanjiTableLine(*entry) == std::string(line) + "\n",
            "an accepted line is written back as it was");
    if (table.empty()) continue;
    ++kanji;
    Require(table.Find(entry->kanji) == WithinLimits(*entry),
            "every line of a used table is found by its kanji, within the limits");
  }
  Require(table.empty() || table.size() == kanji, "a used table holds its lines and no more");
  Require(!table.Find(""), "nothing is found without a kanji");
}

}  // namespace tilkana::fuzz
