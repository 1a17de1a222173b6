// SPDX-License-Identifier: MIT
// Question files from any bytes: reading, line splitting, the candidates and
// the checker, and every candidate shown as UTF-8.
#pragma once

#include <algorithm>
#include <string>

#include "questions/question_text.h"
#include "fuzz_check.h"
#include "platform/sjis.h"

namespace tilkana::fuzz {

namespace detail {

// Checks the shape only: each lead byte sets a length, and the bytes after it must carry the top
// bits 10. The code point itself is not decoded. An empty string passes.
inline bool ValidUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    // 0xE6 >> 4 is 14, so three bytes. A stray continuation byte, 0x80 to 0xBF, matches no case
    // and gets 0, which is refused below.
    const size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += n;
  }
  return true;
}

}  // namespace detail

inline void FuzzQuestions(Bytes data) {
  // One file serves every input of the process; each Write truncates it first.
  static const ScratchFile file(".rem");
  const std::string text = ReadQuestionFile(file.Write(data));
  // Must come before the loop, which indexes text by the positions of data.
  Require(text.size() == data.size(), "the whole file is read");
  for (size_t i = 0; i < data.size(); ++i)
    Require(static_cast<uint8_t>(text[i]) == (data[i] ^ kQuestionKey), "every byte unscrambled");

  const std::vector<std::string> lines = SplitLines(text);
  const size_t end = std::min(text.find('\0'), text.size());
  size_t ends = 0;
  // CR and LF count separately, so "ab\r\ncd" has two ends: 4 line bytes + 2 ends = 6, the sum
  // required below.
  for (size_t i = 0; i < end; ++i) ends += text[i] == '\n' || text[i] == '\r';
  Require(lines.size() <= ends + 1, "no more lines than line ends plus one");
  size_t bytes = 0;
  for (const std::string& line : lines) {
    // The explicit length keeps the NUL in the set; a plain literal would stop before it.
    Require(line.find_first_of(std::string("\r\n\0", 3)) == std::string::npos,
            "no line holds a line end or a NUL");
    bytes += line.size();
  }
  Require(bytes + ends == end, "every byte before the NUL is in a line or ends one");

  for (size_t k = 0; k < lines.size(); ++k) {
    const auto moji = QuestionCandidates(lines[k]);
    std::string joined;
    for (const std::string& m : moji) {
      Require(m.size() <= 2, "a candidate is at most two bytes");
      joined += m;
      const std::string shown = SjisToUtf8(m);
      Require(detail::ValidUtf8(shown), "a candidate converts to valid UTF-8");
      Require(shown.empty() == m.empty(), "only an empty candidate shows as nothing");
    }
    // substr clamps, so a line shorter than the limit must come back whole.
    Require(joined == lines[k].substr(0, kQuestionBytes), "candidates are the first eight bytes");
  }

  const std::vector<QuestionProblem> problems = CheckQuestionText(text);
  const bool tooShort = lines.size() < static_cast<size_t>(kQuestionsPerFile);
  const bool saysShort = std::any_of(problems.begin(), problems.end(),
                                     [](const QuestionProblem& p) { return p.line == 0; });
  Require(tooShort == saysShort, "a short file is reported, and only then");
  size_t fromLines = 0;
  int last = 0;
  for (const QuestionProblem& p : problems) {
    Require(p.line >= 0 && p.line <= static_cast<int>(lines.size()) && !p.message.empty(),
            "problems name a line of the file and say why");
    Require(p.line >= last, "problems come in line order");
    last = p.line;
    fromLines += p.line > 0;
  }
  size_t perLine = 0;
  for (size_t k = 0; k < lines.size(); ++k) {
    const auto one = CheckQuestionLine(lines[k], static_cast<int>(k) + 1);
    perLine += one.size();
    // A line without errors is one the game can show: four characters of CP932.
    const bool fine =
        std::none_of(one.begin(), one.end(), [](const QuestionProblem& p) { return p.error; });
    // Warnings alone do not exempt a line. Ruled out are U+FFFD (the replacement character),
    // U+3000 (the ideographic space) and lead bytes F0 to F9, CP932's user-defined range.
    if (fine)
      for (const std::string& m : QuestionCandidates(lines[k]))
        Require(m.size() == 2 && SjisToUtf8(m) != "\xEF\xBF\xBD" &&
                    SjisToUtf8(m) != "\xE3\x80\x80" &&
                    !(static_cast<uint8_t>(m[0]) >= 0xF0 && static_cast<uint8_t>(m[0]) <= 0xF9),
                "a line without errors holds four characters the game can show");
  }
  Require(perLine == fromLines, "the text's problems are its lines' problems");
}

}  // namespace tilkana::fuzz
