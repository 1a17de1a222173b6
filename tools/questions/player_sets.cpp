// SPDX-License-Identifier: MIT
#include "player_sets.h"

#include <filesystem>
#include <iostream>

#include "base/atomic_file.h"
#include "base/question_source.h"
#include "base/question_text.h"
#include "platform/file_read.h"
#include "set_text.h"

namespace tilkana {

namespace fs = std::filesystem;

namespace {

// Whole or not at all, so a failed write never leaves half a set for the
// game to trip on; two installs at once take turns, and each reports what
// became of its own set.
bool WriteInPlace(const std::string& path, const std::string& bytes, std::string& why) {
  const WriteResult written = WriteFileAtomically(path, std::string_view(bytes));
  why = written.why;
  return written.ok;
}

std::string NoFolderMessage() {
  return "error: no folder for the player's questions: HOME and XDG_DATA_HOME are unset or "
         "not absolute\n";
}

}  // namespace

int InstallSet(const std::string& setPath, int level) {
  const auto utf8 = ReadInput(setPath);
  if (!utf8) return 1;
  const QuestionSet set = ReadSourceSet(setPath, *utf8, true);
  if (ReportProblems(setPath, set, true)) {
    std::cerr << setPath << ": not installed\n";
    return 1;
  }
  const std::string folder = PlayerQuestionFolder();
  if (folder.empty()) {
    std::cerr << NoFolderMessage();
    return 1;
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    std::cerr << folder << ": error: cannot make the folder: " << ec.message() << "\n";
    return 1;
  }
  std::string scrambled = set.plain;
  Scramble(scrambled, kQuestionKey);
  const std::string target = folder + QuestionFileName(level);
  std::string why;
  if (!WriteInPlace(target, scrambled, why)) {
    std::cerr << target << ": error: cannot write: " << why << "\n";
    return 1;
  }
  std::cout << "level " << level << ": the questions of " << setPath << " ("
            << PlaysText(set.Lines()) << "), in " << target << "\n";
  return 0;
}

int ResetSet(int level) {
  const std::string folder = PlayerQuestionFolder();
  if (folder.empty()) {
    std::cerr << NoFolderMessage();
    return 1;
  }
  const std::string target = folder + QuestionFileName(level);
  std::error_code ec;
  if (!fs::remove(target, ec)) {
    if (ec) {
      std::cerr << target << ": error: cannot remove: " << ec.message() << "\n";
      return 1;
    }
    std::cout << "level " << level << ": already the game's own questions\n";
    return 0;
  }
  std::cout << "level " << level << ": the game's own questions again\n";
  return 0;
}

int ListSets(const std::string& baseDir) {
  for (int level = 0; level < 4; ++level) {
    const QuestionFile q = FindQuestionFile(level, baseDir, "");
    std::cout << "level " << level << "  "
              << (q.origin == QuestionOrigin::Player ? "player's own  " : "the game's    ")
              << fs::path(q.path).lexically_normal().string() << "\n         ";
    // Counted as the game counts them: every line a question, comments and all.
    FileBytes file = ReadRegularFile(q.path, kQuestionFileLimit);
    Scramble(file.bytes, kQuestionKey);
    if (file.Ok())
      std::cout << PlaysText(SplitLines(file.bytes).size()) << "\n";
    else
      std::cout << "cannot be read: " << WhyUnreadable(q.path) << "\n";
  }
  return 0;
}

}  // namespace tilkana
