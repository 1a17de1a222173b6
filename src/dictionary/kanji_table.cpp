// SPDX-License-Identifier: MIT
#include "dictionary/kanji_table.h"

#include <cstdint>
#include <utility>

#include "util/utf8.h"

namespace tilkana {

namespace {

// Turns a kanji entry into a table line and back. Reading goes through Scan, which splits the line
// at its tabs and hands each field to the scanner for its kind; with a null target the same
// scanners only check. Writing goes through KanjiTableLine, which leaves out list text and numbers
// the scanners would refuse. Both directions take their escapes from kEscapes.
constexpr int kFields = 7;

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Each character the format escapes, and the letter after its backslash.
constexpr std::pair<char, char> kEscapes[] = {
    {'\\', '\\'}, {'|', '|'}, {'\t', 't'}, {'\n', 'n'}, {'\r', 'r'}};

// The character a backslash and `letter` stand for; 0 when they stand for none.
char Unescaped(char letter) {
  for (const auto& [c, l] : kEscapes)
    if (l == letter) return c;
  return 0;
}

// The letter that follows the backslash for `c`; 0 when c is written as it is.
char EscapeLetter(char c) {
  for (const auto& [raw, l] : kEscapes)
    if (raw == c) return l;
  return 0;
}

// The one UTF-8 sequence must fill the whole field, so two characters are refused. Refusing ASCII
// also keeps out '#', which would make the line a comment.
bool ScanKanji(std::string_view field, std::string* out) {
  if (field.empty() || static_cast<unsigned char>(field[0]) < 0x80) return false;
  if (Utf8SequenceLength(field, 0) != field.size()) return false;
  if (out != nullptr) *out = field;
  return true;
}

// A list field; `out`, when given, gets its items with the escapes undone.
bool ScanList(std::string_view field, std::vector<std::string>* out) {
  if (field.empty()) return true;
  std::string item;
  size_t itemStart = 0;
  for (size_t i = 0;;) {
    if (i == field.size() || field[i] == '|') {
      // Catches "|a", "a||b" and also "a|": after its bar, itemStart and i are both 2, the field's
      // end.
      if (i == itemStart) return false;  // an empty item
      if (out != nullptr) out->push_back(std::move(item));
      item.clear();
      if (i == field.size()) return true;
      itemStart = ++i;
      continue;
    }
    if (field[i] == '\\') {
      const char c = i + 1 < field.size() ? Unescaped(field[i + 1]) : 0;
      if (c == 0) return false;
      if (out != nullptr) item += c;
      // Steps over both bytes, so an escaped '|' never reaches the separator test above.
      i += 2;
      continue;
    }
    const auto b = static_cast<unsigned char>(field[i]);
    if (IsControl(b)) return false;
    const size_t n = b < 0x80 ? 1 : Utf8SequenceLength(field, i);
    if (n == 0) return false;
    if (out != nullptr) item.append(field.substr(i, n));
    i += n;
  }
}

bool ScanNumber(std::string_view field, int* out) {
  int value = 0;
  if (!field.empty()) {
    // Five digits at most keep the value within kKanjiNumberLimit and clear of int overflow. "0"
    // and "07" are refused; an empty field gives 0.
    if (field.size() > 5 || field[0] == '0') return false;
    for (char c : field) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
  }
  if (out != nullptr) *out = value;
  return true;
}

// Both the check and the parse, so that they cannot drift apart.
bool Scan(std::string_view line, KanjiEntry* out) {
  std::string_view fields[kFields];
  size_t start = 0;
  for (int f = 0; f < kFields; ++f) {
    const size_t tab = line.find('\t', start);
    // A tab must follow each field but the last, so a line with five tabs or seven fails here.
    if ((tab == std::string_view::npos) != (f == kFields - 1)) return false;
    fields[f] =
        line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
    start = tab + 1;
  }
  // A failing field stops the chain with the earlier ones already stored in the entry, so the
  // caller must discard it on false.
  const auto at = [out](auto member) { return out != nullptr ? &(out->*member) : nullptr; };
  return ScanKanji(fields[0], at(&KanjiEntry::kanji)) && ScanList(fields[1], at(&KanjiEntry::on)) &&
         ScanList(fields[2], at(&KanjiEntry::kun)) &&
         ScanList(fields[3], at(&KanjiEntry::meanings)) &&
         ScanNumber(fields[4], at(&KanjiEntry::grade)) &&
         ScanNumber(fields[5], at(&KanjiEntry::strokes)) &&
         ScanNumber(fields[6], at(&KanjiEntry::freq));
}

void AppendList(std::string& line, const std::vector<std::string>& items) {
  bool first = true;
  for (const std::string& item : items) {
    std::string text;
    for (char c : item) {
      // Escapes are tried before the control test: tab, line feed and carriage return are control
      // characters too and would otherwise be dropped.
      if (const char letter = EscapeLetter(c)) {
        text += '\\';
        text += letter;
      } else if (!IsControl(static_cast<unsigned char>(c))) {
        text += c;
      }
    }
    // Tested after the filtering and before the bar is added: "a", "\x01", "b" become a|b, with no
    // empty item between.
    if (text.empty()) continue;
    if (!first) line += '|';
    line += text;
    first = false;
  }
}

void AppendNumber(std::string& line, int value) {
  if (value >= 1 && value <= kKanjiNumberLimit) line += std::to_string(value);
}

}  // namespace

std::string KanjiTableLine(const KanjiEntry& entry) {
  // The kanji is copied unchecked; the caller must give one character beyond ASCII for the line to
  // be readable again.
  std::string line = entry.kanji;
  for (const auto* list : {&entry.on, &entry.kun, &entry.meanings}) {
    line += '\t';
    AppendList(line, *list);
  }
  for (int number : {entry.grade, entry.strokes, entry.freq}) {
    line += '\t';
    AppendNumber(line, number);
  }
  line += '\n';
  return line;
}

std::optional<KanjiEntry> ParseKanjiTableLine(std::string_view line) {
  KanjiEntry entry;
  if (!Scan(line, &entry)) return std::nullopt;
  return entry;
}

bool IsKanjiTableLine(std::string_view line) { return Scan(line, nullptr); }

}  // namespace tilkana
