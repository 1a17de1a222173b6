// SPDX-License-Identifier: MIT
// Reading a question set as the player writes it (UTF-8 lines) and telling
// what is wrong with it, shared by the tool's commands.
#pragma once

#include <optional>
#include <string>

namespace tilkana {

bool ReadWhole(const std::string& path, std::string& out);

// The game's plain text (CP932 lines ending in CR LF) for a UTF-8 set, or
// nullopt after reporting each line that cannot be encoded as "name:line:".
// A leading byte-order mark is dropped; text that is not UTF-8 is refused
// with a hint when it reads as Shift-JIS.
std::optional<std::string> EncodeSet(const std::string& name, std::string utf8);

// Reports on stderr what CheckQuestionText finds in plain (the game's text),
// each problem as "name:line: error|warning: ...", followed by the line as
// the player wrote it when showLines is set. True when any is an error.
bool ReportProblems(const std::string& name, const std::string& plain, bool showLines);

}  // namespace tilkana
