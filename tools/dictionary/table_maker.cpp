// SPDX-License-Identifier: MIT
#include "table_maker.h"

#include <algorithm>

#include "platform/sjis.h"

namespace tilkana::dictionary {

namespace {

// Turns the dictionary's characters into sorted table entries and those into the table's text.
// TableEntries keeps a character only if it becomes two Shift-JIS bytes and comes back the same,
// then lets CommonSensesFirst order its meanings by what KindOf makes of each. TableText writes
// whatever entries it is given, in their order.
bool InShiftJis(const std::string& literal) {
  const auto sjis = Utf8ToSjis(literal);
  return sjis && sjis->size() == 2 && SjisToUtf8(*sjis) == literal;
}

enum class Sense { Common, Counter, Aside };

// A point counts only with a digit after it: ".5" starts a number, "." alone does not.
bool StartsNumber(const std::string& m) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  return !m.empty() && (digit(m[0]) || (m[0] == '.' && m.size() > 1 && digit(m[1])));
}

Sense KindOf(const std::string& m) {
  if (m.rfind("counter for ", 0) == 0) return Sense::Counter;
  if (StartsNumber(m)) return Sense::Aside;
  if (m.size() > 2 && m.front() == '(' && m.back() == ')') return Sense::Aside;
  // The leading space matters: "axe radical" is an aside, while the plain word "radical" stays a
  // common sense.
  const std::string radical = " radical";
  if (m.find(" radical (no.") != std::string::npos ||
      (m.size() > radical.size() &&
       m.compare(m.size() - radical.size(), radical.size(), radical) == 0))
    return Sense::Aside;
  return Sense::Common;
}

}  // namespace

std::vector<std::string> CommonSensesFirst(const std::vector<std::string>& meanings) {
  std::vector<std::string> out;
  // One pass a kind keeps the dictionary's order within each; asides match neither pass.
  for (const Sense kind : {Sense::Common, Sense::Counter})
    for (const std::string& m : meanings)
      if (KindOf(m) == kind) out.push_back(m);
  // With nothing but asides, the kanji keeps them all rather than having no meaning.
  return out.empty() ? meanings : out;
}

std::vector<KanjiEntry> TableEntries(const std::vector<KanjidicCharacter>& characters) {
  std::vector<KanjiEntry> entries;
  for (const KanjidicCharacter& c : characters) {
    if (!InShiftJis(c.literal)) continue;
    KanjiEntry e;
    e.kanji = c.literal;
    e.on = c.on;
    e.kun = c.kun;
    e.meanings = CommonSensesFirst(c.meanings);
    // Cut only after the ordering, so that a counter gives way when there are four common senses.
    if (e.meanings.size() > kMeaningsKept) e.meanings.resize(kMeaningsKept);
    e.grade = c.grade;
    e.strokes = c.strokes;
    e.freq = c.freq;
    entries.push_back(std::move(e));
  }
  // unique drops only neighbours, so equal kanji must be sorted together first; the stable sort
  // keeps the earliest of them in front, and that one stays.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const KanjiEntry& a, const KanjiEntry& b) { return a.kanji < b.kanji; });
  entries.erase(
      std::unique(entries.begin(), entries.end(),
                  [](const KanjiEntry& a, const KanjiEntry& b) { return a.kanji == b.kanji; }),
      entries.end());
  return entries;
}

std::string TableText(const KanjidicFile& source, const std::vector<KanjiEntry>& entries) {
  std::string text(kKanjiTableHeader);
  text += "\n# From KANJIDIC2";
  if (!source.databaseVersion.empty()) text += ", database version " + source.databaseVersion;
  if (!source.dateOfCreation.empty()) text += " of " + source.dateOfCreation;
  text +=
      ": the property of the Electronic Dictionary Research and Development Group, "
      "used under its licence (CC BY-SA 4.0, https://www.edrdg.org/edrdg/licence.html). "
      "This table is under the same licence.\n";
  // Nothing is put between the entries here, so each line has to bring its own line end.
  for (const KanjiEntry& e : entries) text += KanjiTableLine(e);
  return text;
}

}  // namespace tilkana::dictionary
