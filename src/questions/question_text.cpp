// SPDX-License-Identifier: MIT
// Question files: scrambled Shift-JIS lines, four candidates to a line.
#include "questions/question_text.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>

#include "platform/file_read.h"
#include "platform/sjis.h"
#include "platform/translate.h"

namespace tilkana {

void Scramble(std::string& bytes, uint8_t key) {
  for (char& c : bytes) c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
}

std::vector<std::string> SplitLines(std::string_view text) {
  const size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  std::vector<std::string> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    // Two line ends in a row give an empty entry, which keeps index + 1 equal to the line's number
    // in the file.
    lines.emplace_back(text.substr(start, i - start));
    // CR LF is stepped over as one end. In "ab\r\ncd\n" the end at 2 moves start to 4 and the end
    // at 6 moves it to 7, the text's size, so no third line follows.
    i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string ReadQuestionFile(const std::string& path) {
  FileBytes file = ReadRegularFile(path, kQuestionFileLimit);
  if (!file.Ok()) throw FileOpenError(path, file.why);
  Scramble(file.bytes, kQuestionKey);
  return std::move(file.bytes);
}

GameError ListIndexError(int index) {
  return GameError(Tr("リストのインデックスが範囲を超えています (%d)", index));
}

std::array<std::string, kCandidateCount> QuestionCandidates(std::string_view line) {
  std::array<std::string, kCandidateCount> moji;
  for (size_t j = 0; j < moji.size(); ++j) {
    const size_t at = 2 * j;
    // The test keeps substr from throwing on a start past the end. A line of 5 bytes gives texts
    // of 2, 2, 1 and 0 bytes.
    if (at < line.size()) moji[j] = std::string(line.substr(at, 2));
  }
  return moji;
}

namespace {

bool IsSjisTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// The pair must hold two bytes, as neither index is checked. The first is the high byte, so 81
// then 40 gives 0x8140.
unsigned PairCode(std::string_view pair) {
  return static_cast<unsigned>(static_cast<unsigned char>(pair[0])) << 8 |
         static_cast<unsigned char>(pair[1]);
}

// "U+XXXX" of the one character utf8 holds.
std::string CodePointName(const std::string& utf8) {
  unsigned cp = 0;
  const auto lead = static_cast<unsigned char>(utf8.empty() ? 0 : utf8[0]);
  // The lead byte gives the sequence's length, and its low bits start the value: for E3 80 80, n
  // is 3, the mask 0x3F >> 2 is 0x0F, and 3 moved up by two groups of six bits gives U+3000.
  const size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  cp = n == 1 ? lead : lead & (0x3F >> (n - 1));
  for (size_t i = 1; i < n && i < utf8.size(); ++i)
    cp = cp << 6 | (static_cast<unsigned char>(utf8[i]) & 0x3F);
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", cp);
  return name;
}

// Why the two bytes at `at` of line are not one character the game can
// show as a candidate, or "".
std::string CandidateProblem(std::string_view line, size_t at) {
  // The order matters: each length test comes before the byte it guards is read, and the
  // conversion sees only a pair whose lead and trail bytes have passed.
  if (at >= line.size()) return "missing";
  const auto lead = static_cast<unsigned char>(line[at]);
  if (!IsSjisLeadByte(lead)) return "not a double-byte character";
  if (at + 1 >= line.size()) return "only half a character";
  const auto trail = static_cast<unsigned char>(line[at + 1]);
  if (!IsSjisTrailByte(trail)) return "bad trail byte";
  const std::string utf8 = SjisToUtf8(line.substr(at, 2));
  if (utf8 == "\xEF\xBF\xBD") return "not a CP932 character";
  // CP932's user-defined area, F040 to F9FC: no font has the player's own glyphs.
  if (lead >= 0xF0 && lead <= 0xF9)
    return CodePointName(utf8) + ", of the user-defined area, which the game cannot show";
  if (PairCode(line.substr(at, 2)) == 0x8140)
    return "the ideographic space U+3000, which the game shows as a blank";
  return "";
}

// Hiragana, katakana and their marks (ー ゝ ゞ ヽ ヾ).
bool IsKana(std::string_view pair) {
  const unsigned c = PairCode(pair);
  // 0x837F lies inside the katakana range but has no valid trail byte; CandidateProblem has turned
  // it away before this is asked.
  return (c >= 0x829F && c <= 0x82F1) || (c >= 0x8340 && c <= 0x8396) || c == 0x815B ||
         (c >= 0x8152 && c <= 0x8155);
}

// Characters as the game's font sees them: a lead byte and the next byte
// are one, any other byte is one.
size_t CharacterCount(std::string_view line) {
  size_t count = 0;
  // A lead byte that ends the line has no partner and counts as one, so the index never passes the
  // size.
  for (size_t i = 0; i < line.size(); ++count)
    i += IsSjisLeadByte(static_cast<unsigned char>(line[i])) && i + 1 < line.size() ? 2 : 1;
  return count;
}

}  // namespace

std::vector<QuestionProblem> CheckQuestionLine(std::string_view line, int number) {
  std::vector<QuestionProblem> problems;
  if (line.empty()) {
    problems.push_back({number, true, "an empty line; a question needs four characters"});
    return problems;
  }
  // A short line is said to be short once, not as each candidate missing.
  const size_t characters = CharacterCount(line);
  const bool shortLine = characters < static_cast<size_t>(kCandidateCount);
  // Cleared even for a missing candidate that is not reported, so the comparisons below see only
  // four full pairs; PairCode would read past the end of a shorter one.
  bool whole = true;
  for (int j = 0; j < kCandidateCount; ++j) {
    const std::string why = CandidateProblem(line, 2 * static_cast<size_t>(j));
    if (why.empty()) continue;
    whole = false;
    // The literal must match what CandidateProblem returns. Four single bytes are not a short
    // line, so there candidates 3 and 4 are still reported as missing.
    if (!(shortLine && why == "missing"))
      problems.push_back({number, true, "candidate " + std::to_string(j + 1) + ": " + why});
  }
  if (shortLine) {
    problems.push_back({number, true,
                        "the line has " + std::to_string(characters) +
                            (characters == 1 ? " character" : " characters") +
                            "; a question needs four"});
  }
  if (whole) {
    const auto moji = QuestionCandidates(line);
    // The set drops repeats, so a size below four means at least two candidates are the same pair
    // of bytes.
    if (std::set<std::string>(moji.begin(), moji.end()).size() != moji.size())
      problems.push_back({number, true, "the four candidates are not all different"});
    if (std::all_of(moji.begin(), moji.end(), [](const std::string& m) { return IsKana(m); }))
      problems.push_back({number, false, "the four are kana, not kanji"});
  }
  // A character takes at most two bytes, so more than 8 bytes means at least five characters.
  if (line.size() > kQuestionBytes) {
    problems.push_back({number, false,
                        "the line has " + std::to_string(characters) +
                            " characters; only the first four are candidates"});
  }
  return problems;
}

std::vector<QuestionProblem> CheckQuestionText(std::string_view plainText) {
  std::vector<QuestionProblem> problems;
  const std::vector<std::string> lines = SplitLines(plainText);
  // Too few lines does not end the check: the lines that are there still get theirs.
  if (lines.size() < static_cast<size_t>(kQuestionsPerFile)) {
    problems.push_back({0, true,
                        "only " + std::to_string(lines.size()) + " lines, " +
                            std::to_string(kQuestionsPerFile) + " needed"});
  }
  for (size_t k = 0; k < lines.size(); ++k) {
    std::vector<QuestionProblem> more = CheckQuestionLine(lines[k], static_cast<int>(k) + 1);
    problems.insert(problems.end(), std::make_move_iterator(more.begin()),
                    std::make_move_iterator(more.end()));
  }
  return problems;
}

}  // namespace tilkana
