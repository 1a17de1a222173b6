// SPDX-License-Identifier: MIT
#include "study/level_kanji.h"

#include <algorithm>
#include <set>

#include "dictionary/kanji_table.h"
#include "platform/sjis.h"
#include "questions/question_text.h"

namespace tilkana {

// Builds each level's kanji list and narrows it to the kanji that question lines hold.
// KanjiOfLevels files each usable table entry under the index LevelOfGrade gives, then sorts the
// lists and drops duplicates. OnlyAsked just removes entries, so that order survives.
int LevelOfGrade(int grade) {
  // Whole division pairs the grades: 3 and 4 both give 1, while 7 falls through to -1.
  if (grade >= 1 && grade <= 6)
    return (grade - 1) / 2;
  return grade == 8 ? 3 : -1;
}

StudyLevels KanjiOfLevels(std::string_view table) {
  StudyLevels levels;
  for (size_t start = 0; start < table.size();) {
    // Without a final newline, find gives npos and min ends the line at the table's end; start
    // then passes size and the loop stops.
    const size_t end = std::min(table.find('\n', start), table.size());
    const std::string_view line = table.substr(start, end - start);
    start = end + 1;
    if (line.empty() || line.front() == '#')
      continue;
    const std::optional<KanjiEntry> e = ParseKanjiTableLine(line);
    if (!e)
      continue;
    const int level = LevelOfGrade(e->grade);
    const std::optional<std::string> key = Utf8ToSjis(e->kanji);
    // Only two-byte keys get through, which the comparison below relies on when it reads a[1].
    if (level < 0 || !key || key->size() != 2 ||
        !IsSjisLeadByte(static_cast<unsigned char>((*key)[0])))
      continue;
    levels[level].push_back(*key);
  }
  for (std::vector<std::string> &level : levels) {
    std::sort(level.begin(), level.end(),
              [](const std::string &a, const std::string &b) {
                return static_cast<unsigned char>(a[0]) !=
                               static_cast<unsigned char>(b[0])
                           ? static_cast<unsigned char>(a[0]) <
                                 static_cast<unsigned char>(b[0])
                           : static_cast<unsigned char>(a[1]) <
                                 static_cast<unsigned char>(b[1]);
              });
    // unique drops only neighbouring duplicates, so the sort must come first.
    level.erase(std::unique(level.begin(), level.end()), level.end());
  }
  return levels;
}

StudyLevels OnlyAsked(StudyLevels levels, const std::vector<std::string>& banks) {
  if (banks.empty()) return levels;
  std::set<std::string> asked;
  for (const std::string& line : banks)
    for (std::string& k : QuestionCandidates(line)) asked.insert(std::move(k));
  for (std::vector<std::string>& level : levels)
    level.erase(std::remove_if(level.begin(), level.end(),
                               [&](const std::string& k) { return asked.count(k) == 0; }),
                level.end());
  return levels;
}

}  // namespace tilkana
