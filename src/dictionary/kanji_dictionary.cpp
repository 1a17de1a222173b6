// SPDX-License-Identifier: MIT
#include "dictionary/kanji_dictionary.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "platform/file_read.h"

namespace tilkana {

namespace {

// One character's UTF-8 bytes in one number. UTF-8 is prefix-free, so the
// numbers sort as the texts do; 0 for what cannot be a kanji's key.
uint32_t PackedKey(std::string_view kanji) {
  // Four bytes are the longest UTF-8 sequence and just fill the key.
  if (kanji.empty() || kanji.size() > 4) return 0;
  uint32_t key = 0;
  // Shorter texts are padded with zero bytes at the low end: E4 BA 9C packs to 0xE4BA9C00.
  for (size_t i = 0; i < 4; ++i)
    key = key << 8 | (i < kanji.size() ? static_cast<unsigned char>(kanji[i]) : 0u);
  return key;
}

}  // namespace

KanjiTable KanjiTable::Parse(std::string bytes, std::string& fault) {
  fault.clear();
  KanjiTable table;
  const auto damaged = [&](std::string why) {
    // A fresh empty table goes back, so rows gathered before the fault never reach the caller.
    fault = std::move(why);
    return KanjiTable();
  };
  // Rows store offsets and lengths in 32 bits; this limit keeps the casts below from losing bits.
  if (bytes.size() > std::numeric_limits<uint32_t>::max()) return damaged("it is too large");
  table.bytes_ = std::move(bytes);
  // The view must be taken after the move, since it looks into the table's own copy of the bytes.
  const std::string_view all = table.bytes_;
  if (all.substr(0, kKanjiTableHeader.size() + 1) != std::string(kKanjiTableHeader) + "\n")
    return damaged("it does not start with the table's header");

  size_t start = kKanjiTableHeader.size() + 1;
  for (size_t number = 2; start < all.size(); ++number) {
    const size_t end = all.find('\n', start);
    if (end == std::string_view::npos) return damaged("its last line is cut short");
    const std::string_view line = all.substr(start, end - start);
    if (!line.starts_with('#')) {
      if (!IsKanjiTableLine(line)) return damaged("line " + std::to_string(number) + " is damaged");
      // Offsets rather than views are kept because they still hold when the table, and its string
      // with it, is moved.
      table.rows_.push_back({PackedKey(line.substr(0, line.find('\t'))),
                             static_cast<uint32_t>(start), static_cast<uint32_t>(line.size())});
    }
    start = end + 1;
  }
  if (table.rows_.empty()) return damaged("it holds no kanji");

  // The build writes the table sorted; one written by hand need not be.
  const auto byKey = [](const Row& a, const Row& b) { return a.key < b.key; };
  if (!std::is_sorted(table.rows_.begin(), table.rows_.end(), byKey))
    std::sort(table.rows_.begin(), table.rows_.end(), byKey);
  // Equal keys are neighbours only once the rows are sorted, so this must follow the sort.
  const auto twice = std::adjacent_find(table.rows_.begin(), table.rows_.end(),
                                        [](const Row& a, const Row& b) { return a.key == b.key; });
  if (twice != table.rows_.end())
    return damaged(
        "it holds " +
        std::string(all.substr(twice->start, all.find('\t', twice->start) - twice->start)) +
        " twice");
  return table;
}

std::optional<KanjiEntry> KanjiTable::Find(std::string_view kanji) const {
  const uint32_t key = PackedKey(kanji);
  const auto it = std::lower_bound(rows_.begin(), rows_.end(), key,
                                   [](const Row& row, uint32_t k) { return row.key < k; });
  if (key == 0 || it == rows_.end() || it->key != key) return std::nullopt;
  const std::string_view line = std::string_view(bytes_).substr(it->start, it->length);
  // The key alone does not settle it: a three-byte kanji followed by a NUL packs to the same
  // number as the kanji itself.
  if (line.substr(0, line.find('\t')) != kanji) return std::nullopt;
  return ParseKanjiTableLine(line);
}

KanjiTable LoadKanjiTable(const std::string& path, std::string& warning) {
  warning.clear();
  FileBytes file = ReadRegularFile(path, kDictionaryFileLimit);
  // If the read failed, the reader's reason stays here; otherwise Parse clears it or puts its own
  // fault in its place.
  std::string why = file.why;
  KanjiTable table;
  if (file.Ok()) table = KanjiTable::Parse(std::move(file.bytes), why);
  if (!why.empty())
    warning =
        "tilkana: cannot use the kanji dictionary " + path + " (" + why + "); going on without it";
  return table;
}

KanjiDictionary::KanjiDictionary(std::string path) : path_(std::move(path)) {}

bool KanjiDictionary::Load() {
  if (!tried_) {
    // Set before the attempt, so a failed load is neither repeated nor reported again at later
    // lookups.
    tried_ = true;
    std::string warning;
    table_ = LoadKanjiTable(path_, warning);
    if (!warning.empty()) std::fprintf(stderr, "%s\n", warning.c_str());
  }
  return !table_.empty();
}

std::optional<KanjiEntry> KanjiDictionary::Lookup(std::string_view kanji) {
  if (!Load()) return std::nullopt;
  return table_.Find(kanji);
}

}  // namespace tilkana
