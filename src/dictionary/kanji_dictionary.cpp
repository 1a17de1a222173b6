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

// Whether a line the format accepts holds an item or a list past the limits,
// judged from its bytes: most lines are far below them.
bool NeedsCutting(std::string_view line) {
  if (line.size() <= kKanjiItemCharacters && line.size() <= 2 * kKanjiListItems) return false;
  size_t field = 0, items = 1, characters = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const auto b = static_cast<unsigned char>(line[i]);
    if (b == '\t') {
      ++field, items = 1, characters = 0;
    } else if (field < 1 || field > 3) {
      continue;
    } else if (b == '|') {
      ++items, characters = 0;
      if (items > kKanjiListItems) return true;
    } else if ((b & 0xC0) != 0x80) {
      if (b == '\\') ++i;  // an escape is one character
      if (++characters > kKanjiItemCharacters) return true;
    }
  }
  return false;
}

void CutList(std::vector<std::string>& items) {
  if (items.size() > kKanjiListItems) items.resize(kKanjiListItems);
  const auto starts = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
  for (std::string& item : items) {
    if (static_cast<size_t>(std::count_if(item.begin(), item.end(), starts)) <=
        kKanjiItemCharacters)
      continue;
    // The first kKanjiItemCharacters - 1 characters, and the mark.
    size_t characters = 0, end = 0;
    while (!(starts(item[end]) && characters++ == kKanjiItemCharacters - 1)) ++end;
    item = item.substr(0, end) + "…";
  }
}

}  // namespace

KanjiEntry WithinLimits(KanjiEntry entry) {
  for (auto* list : {&entry.on, &entry.kun, &entry.meanings}) CutList(*list);
  return entry;
}

KanjiTable KanjiTable::Parse(std::string bytes, std::string& fault) {
  fault.clear();
  KanjiTable table;
  const auto damaged = [&](std::string why) {
    fault = std::move(why);
    return KanjiTable();
  };
  if (bytes.size() > std::numeric_limits<uint32_t>::max()) return damaged("it is too large");
  table.bytes_ = std::move(bytes);
  const std::string_view all = table.bytes_;
  if (all.substr(0, kKanjiTableHeader.size() + 1) != std::string(kKanjiTableHeader) + "\n")
    return damaged("it does not start with the table's header");

  // Lines cut to the limits, written after the table's own bytes: no longer
  // than the lines they stand for, so the whole stays within twice the file.
  std::string cut;
  std::vector<std::pair<size_t, size_t>> cutRows;  // row, start in `cut`
  size_t start = kKanjiTableHeader.size() + 1;
  for (size_t number = 2; start < all.size(); ++number) {
    const size_t end = all.find('\n', start);
    if (end == std::string_view::npos) return damaged("its last line is cut short");
    const std::string_view line = all.substr(start, end - start);
    if (!line.starts_with('#')) {
      if (!IsKanjiTableLine(line)) return damaged("line " + std::to_string(number) + " is damaged");
      table.rows_.push_back({PackedKey(line.substr(0, line.find('\t'))),
                             static_cast<uint32_t>(start), static_cast<uint32_t>(line.size())});
      if (NeedsCutting(line)) {
        std::string shorter = KanjiTableLine(WithinLimits(*ParseKanjiTableLine(line)));
        shorter.pop_back();  // its line feed
        cutRows.emplace_back(table.rows_.size() - 1, cut.size());
        table.rows_.back().length = static_cast<uint32_t>(shorter.size());
        cut += shorter;
      }
    }
    start = end + 1;
  }
  if (table.rows_.empty()) return damaged("it holds no kanji");
  if (!cut.empty()) {
    if (table.bytes_.size() + cut.size() > std::numeric_limits<uint32_t>::max())
      return damaged("it is too large");
    const size_t base = table.bytes_.size();
    table.bytes_ += cut;
    for (const auto& [row, at] : cutRows) table.rows_[row].start = static_cast<uint32_t>(base + at);
  }

  // The build writes the table sorted; one written by hand need not be.
  const auto byKey = [](const Row& a, const Row& b) { return a.key < b.key; };
  if (!std::is_sorted(table.rows_.begin(), table.rows_.end(), byKey))
    std::sort(table.rows_.begin(), table.rows_.end(), byKey);
  const auto twice = std::adjacent_find(table.rows_.begin(), table.rows_.end(),
                                        [](const Row& a, const Row& b) { return a.key == b.key; });
  if (twice != table.rows_.end()) {
    const std::string_view kept = table.bytes_;  // `all` no longer, if cut lines were added
    return damaged(
        "it holds " +
        std::string(kept.substr(twice->start, kept.find('\t', twice->start) - twice->start)) +
        " twice");
  }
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
