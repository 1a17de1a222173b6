// SPDX-License-Identifier: MIT
// Reading a question set, as the player writes it (UTF-8 lines) or as the
// game reads it (a scrambled file), and telling everything wrong with it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/question_text.h"

namespace tilkana {

// A file's bytes through the game's bounded reader, or nullopt after one
// line on stderr naming the file and why it cannot be read.
std::optional<std::string> ReadInput(const std::string& path);

// Why the bounded reader refused path, in words: missing, a folder, a
// named pipe, a device, over the size limit, not ours to read.
std::string WhyUnreadable(const std::string& path);

// A set as the game will read it, and where each of its lines came from.
struct QuestionSet {
  std::string plain;               // CP932 lines ending in CR LF
  std::vector<int> numbers;        // each line's number in the file read
  std::vector<std::string> shown;  // each line as the player wrote it (UTF-8)
  std::vector<QuestionProblem> problems;  // numbered as in the file read
  size_t distinct = 0;             // lines that ask a question no line before asks
  // Past a thousand problems the rest are only counted: a file of 1 MiB
  // may hold half a million bad lines.
  size_t untold = 0;
  bool untoldError = false;
  void Add(QuestionProblem problem);
  bool Failed() const;
  size_t Lines() const { return numbers.size(); }
};

// A UTF-8 set: a leading byte-order mark, comments (lines starting with
// '#') and blank lines dropped, every other line a question. Every line that
// cannot be encoded is a problem, and so is a set that encodes to more bytes
// than the game reads; `check` adds all the game's check finds, every line
// in one pass, a warning for each line that repeats an earlier question, and
// an error when fewer than a round's 25 questions are different. Text that is not UTF-8 but reads as Shift-JIS is
// one problem, with a way to convert the file `name`. The plain text
// holds a stand-in for what cannot be encoded: use it only when nothing failed.
QuestionSet ReadSourceSet(const std::string& name, std::string utf8, bool check);

// The game's own text (an unscrambled question file), checked; repeats are
// warnings, as the game plays them.
QuestionSet ReadGameSet(std::string plain);

// Reports the set's problems on stderr, each as "name:line: error|warning:
// ...", followed by the line as the player wrote it when showLines is set.
// True when any is an error.
bool ReportProblems(const std::string& name, const QuestionSet& set, bool showLines);

// How many of `lines` (CP932, as the game reads them) ask a question of
// their own: two lines with the same four candidates ask the same one.
size_t DistinctQuestions(const std::vector<std::string>& lines);

// What a file of `lines` lines, `distinct` of them different questions,
// plays each round, for the player.
std::string PlaysText(size_t lines, size_t distinct);

}  // namespace tilkana
