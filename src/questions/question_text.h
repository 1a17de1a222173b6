// SPDX-License-Identifier: MIT
// The question file format: the scrambling key, line splitting, reading a
// file, cutting out the four candidates, and checking a text before it ships.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"

namespace tilkana {

// Every byte of a question file is the plain byte XORed with this key.
constexpr uint8_t kQuestionKey = 0xA7;

// The questions a round asks of each file, and so the fewest lines a file
// may hold (a longer file is a bank the round draws from); the bytes of one
// question.
constexpr int kQuestionsPerFile = 25;
constexpr int kCandidateCount = 4;
constexpr size_t kQuestionBytes = 8;

// XORs every byte with key; applied twice it gives back the input.
void Scramble(std::string& bytes, uint8_t key);

// Splits at CR LF, a lone CR or a lone LF; the text stops at the first NUL.
// A last line without a line end counts, a final line end opens no new line.
std::vector<std::string> SplitLines(std::string_view text);

// The whole file, unscrambled. Throws FileOpenError(path, why) when it
// cannot be read: missing, not ours, not a regular file or too large.
std::string ReadQuestionFile(const std::string& path);

// "リストのインデックスが範囲を超えています (%d)": a file with too few lines.
GameError ListIndexError(int index);

// The two-byte texts at bytes 1, 3, 5 and 7 (1-based) of a line, cut at its end.
std::array<std::string, kCandidateCount> QuestionCandidates(std::string_view line);

struct QuestionProblem {
  int line;  // 1-based; 0 for the file as a whole
  bool error;
  std::string message;
};

// What is wrong with one line of a question text (CP932 bytes), reported
// as line `number`: errors break a round or show it wrongly, warnings not.
std::vector<QuestionProblem> CheckQuestionLine(std::string_view line, int number);

// Every problem of every line of a plain question text, in line order, and
// too few lines as a problem of the file (line 0) first.
std::vector<QuestionProblem> CheckQuestionText(std::string_view plainText);

}  // namespace tilkana
