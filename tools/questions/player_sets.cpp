// SPDX-License-Identifier: MIT
#include "player_sets.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "base/atomic_file.h"
#include "questions/question_source.h"
#include "questions/question_text.h"
#include "platform/file_read.h"
#include "platform/fs_path.h"
#include "platform/translate.h"
#include "set_text.h"

namespace tilkana {

namespace fs = std::filesystem;

namespace {

// Whole or not at all, so a failed write never leaves half a set for the
// game to trip on; two installs at once take turns, and each reports what
// became of its own set.
bool WriteInPlace(const std::string& path, const std::string& bytes, std::string& why) {
  const WriteResult written = WriteFileAtomically(path, std::string_view(bytes));
  // Filled in on success too; InstallSet reads it only after a failure.
  why = written.why;
  return written.ok;
}

// Terminal columns of UTF-8 text: kana and kanji take two.
size_t Columns(const std::string& utf8) {
  size_t columns = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // Continuation bytes (10xxxxxx) add nothing, so each character counts once, by its lead byte.
    // Kana start with 0xE3 and the common kanji with 0xE4 to 0xE9: "自作" gives 4 columns.
    if ((b & 0xC0) != 0x80) columns += b >= 0xE3 ? 2 : 1;
  }
  return columns;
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
  // Warnings are printed but do not stop the install. An error ends it before any folder or file
  // is touched, so the set already in place stays.
  if (ReportProblems(setPath, set, true)) {
    std::cerr << Tr("%s: 入れませんでした", setPath) << "\n";
    return 1;
  }
  const std::string folder = PlayerQuestionFolder();
  if (folder.empty()) {
    std::cerr << NoFolderMessage();
    return 1;
  }
  std::error_code ec;
  // A folder that already exists is no error, so this can run at every install.
  fs::create_directories(FsPath(folder), ec);
  if (ec) {
    std::cerr << folder << ": error: cannot make the folder: " << ec.message() << "\n";
    return 1;
  }
  // Scramble works in place, so it gets a copy and the checked set stays as it was read.
  std::string scrambled = set.plain;
  Scramble(scrambled, kQuestionKey);
  // Joined without a separator, so the folder's name must end in one. ResetSet builds the same
  // path to find the file again.
  const std::string target = folder + QuestionFileName(level);
  std::string why;
  if (!WriteInPlace(target, scrambled, why)) {
    std::cerr << target << ": error: cannot write: " << why << "\n";
    return 1;
  }
  std::cout << Tr("レベル %1$d: %2$s の問題 (%3$s) を %4$s に入れました", level, setPath,
                  PlaysText(set.Lines(), set.distinct), target)
            << "\n";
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
  // remove returns false both when there was no file and when it failed; only ec tells them apart.
  // No file means the level has no set of the player's, which counts as success.
  if (!fs::remove(FsPath(target), ec)) {
    if (ec) {
      std::cerr << target << ": error: cannot remove: " << ec.message() << "\n";
      return 1;
    }
    std::cout << Tr("レベル %d: 元からゲームの問題です", level) << "\n";
    return 0;
  }
  std::cout << Tr("レベル %d: ゲームの問題に戻しました", level) << "\n";
  return 0;
}

int ListSets(const std::string& baseDir) {
  const std::string own = Tr("自作"), game = Tr("ゲーム");
  // Two columns past the wider label, so the padding below cannot go negative: with labels of 4
  // and 6 columns the width is 8, and they get 4 and 2 spaces.
  const size_t width = std::max(Columns(own), Columns(game)) + 2;
  for (int level = 0; level < 4; ++level) {
    const QuestionFile q = FindQuestionFile(level, baseDir, "");
    const std::string& whose = q.origin == QuestionOrigin::Player ? own : game;
    std::cout << Tr("レベル %d", level) << "  " << whose << std::string(width - Columns(whose), ' ')
              << Utf8Path(FsPath(q.path).lexically_normal()) << "\n         ";
    // Counted as the game counts them: every line a question, comments and all.
    FileBytes file = ReadRegularFile(q.path, kQuestionFileLimit);
    Scramble(file.bytes, kQuestionKey);
    if (file.Ok()) {
      const std::vector<std::string> lines = SplitLines(file.bytes);
      // Given both counts, since a set with repeated questions is described differently from one
      // without.
      std::cout << PlaysText(lines.size(), DistinctQuestions(lines)) << "\n";
    } else {
      // An unreadable file takes up its own level's line only; the list goes on and the exit
      // status stays 0.
      std::cout << Tr("読めません: %s", WhyUnreadable(q.path)) << "\n";
    }
  }
  return 0;
}

}  // namespace tilkana
