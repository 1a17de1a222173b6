// SPDX-License-Identifier: MIT
// Question files: scrambled Shift-JIS lines, four candidates to a line.
#include "base/question_text.h"

#include <algorithm>
#include <set>

#include "platform/file_read.h"
#include "platform/sjis.h"
#include "platform/translate.h"

namespace tilkana {

// Reads a question file into plain text, cuts it into lines and candidates, and checks the result.
// XOR undoes itself, so the call that scrambles also restores when given the same key. SplitLines
// and QuestionCandidates take short or damaged input without complaint; CheckQuestionText runs on
// text already unscrambled and reports the faults by line number, counted from 1.
void Scramble(std::string& bytes, uint8_t key) {
  for (char& c : bytes) c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
}

std::vector<std::string> SplitLines(std::string_view text) {
  // Text ends at the first zero byte, and whatever follows it is dropped.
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
    lines.emplace_back(text.substr(start, i - start));
    // CR LF is one break, a lone CR or LF one each: a, CR LF, LF, b gives a, an empty line and b.
    i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  // A last line without a break still counts; a break at the very end adds no empty line.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string ReadQuestionFile(const std::string& path) {
  FileBytes file = ReadRegularFile(path, kQuestionFileLimit);
  if (!file.Ok()) throw FileOpenError(path);
  Scramble(file.bytes, kQuestionKey);
  // The bytes are a member, not a local, so the return would copy them without the move.
  return std::move(file.bytes);
}

GameError ListIndexError(int index) {
  return GameError(Tr("リストのインデックスが範囲を超えています (%d)", index));
}

std::array<std::string, kCandidateCount> QuestionCandidates(std::string_view line) {
  std::array<std::string, kCandidateCount> moji;
  for (size_t j = 0; j < moji.size(); ++j) {
    const size_t at = 2 * j;
    // A short line leaves the rest empty or half: of 7 bytes the fourth candidate gets one.
    if (at < line.size()) moji[j] = std::string(line.substr(at, 2));
  }
  return moji;
}

namespace {

bool IsSjisTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Why the two bytes at `at` of line are not one double-byte character, or "".
std::string CandidateProblem(std::string_view line, size_t at) {
  if (at >= line.size()) return "missing";
  if (at + 1 >= line.size()) return "only one byte";
  const auto lead = static_cast<unsigned char>(line[at]);
  const auto trail = static_cast<unsigned char>(line[at + 1]);
  if (!IsSjisLeadByte(lead)) return "not a double-byte character";
  if (!IsSjisTrailByte(trail)) return "bad trail byte";
  // The converter's U+FFFD, these three bytes in UTF-8, marks a pair whose bytes are in range but
  // name no character.
  if (SjisToUtf8(line.substr(at, 2)) == "\xEF\xBF\xBD") return "not a CP932 character";
  return "";
}

}  // namespace

std::vector<QuestionProblem> CheckQuestionText(std::string_view plainText) {
  std::vector<QuestionProblem> problems;
  const std::vector<std::string> lines = SplitLines(plainText);
  if (lines.size() < static_cast<size_t>(kQuestionsPerFile)) {
    problems.push_back({0, true,
                        "only " + std::to_string(lines.size()) + " lines, " +
                            std::to_string(kQuestionsPerFile) + " needed"});
  }
  const size_t checked = std::min(lines.size(), static_cast<size_t>(kQuestionsPerFile));
  for (size_t k = 0; k < checked; ++k) {
    const std::string& line = lines[k];
    const int number = static_cast<int>(k) + 1;
    bool whole = true;
    for (int j = 0; j < kCandidateCount; ++j) {
      const std::string why = CandidateProblem(line, 2 * static_cast<size_t>(j));
      if (why.empty()) continue;
      problems.push_back({number, true, "candidate " + std::to_string(j + 1) + ": " + why});
      whole = false;
    }
    // Two missing candidates would both be empty and count as equal, so only a line with four
    // sound ones is compared.
    if (whole) {
      const auto moji = QuestionCandidates(line);
      if (std::set<std::string>(moji.begin(), moji.end()).size() != moji.size())
        problems.push_back({number, true, "the four candidates are not all different"});
    }
    if (line.size() > kQuestionBytes) {
      problems.push_back({number, false,
                          std::to_string(line.size() - kQuestionBytes) +
                              " bytes after the fourth candidate are ignored"});
    }
  }
  return problems;
}

}  // namespace tilkana
