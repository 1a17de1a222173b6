// SPDX-License-Identifier: MIT
#include "questions/question_source.h"

#include <filesystem>

#include "base/paths.h"
#include "questions/question_text.h"
#include "platform/file_read.h"
#include "platform/fs_path.h"

namespace tilkana {

std::string QuestionFileName(int file) { return "0" + std::to_string(file) + ".rem"; }

std::string PlayerQuestionFolder() {
  const std::string user = UserDataFolder();
  // An empty user folder stays "" instead of becoming "data/", a path relative to the working
  // directory; FindQuestionFile takes "" as no player folder.
  return user.empty() ? user : user + "data/";
}

namespace {

std::string GamePath(int file, const std::string& baseDir) {
  return baseDir + "data/" + QuestionFileName(file);
}

}  // namespace

QuestionFile FindQuestionFile(int file, const std::string& baseDir, const std::string& sessionDir) {
  const std::string name = QuestionFileName(file);
  if (!sessionDir.empty()) {
    const bool slash = sessionDir.back() == '/';
    return {sessionDir + (slash ? "" : "/") + name, QuestionOrigin::Session};
  }
  const std::string player = PlayerQuestionFolder();
  std::error_code ec;
  // The error_code overload does not throw: a file whose status cannot be read counts as absent
  // here, and the game's file is chosen.
  if (!player.empty() && std::filesystem::is_regular_file(FsPath(player + name), ec))
    return {player + name, QuestionOrigin::Player};
  return {GamePath(file, baseDir), QuestionOrigin::Game};
}

// `found` is both input and output: after a fallback it names the game's file, so only its value
// after the call tells which file was read.
std::string ReadFoundQuestionFile(QuestionFile& found, int file, const std::string& baseDir) {
  if (found.origin == QuestionOrigin::Player) {
    // Read here and not through ReadQuestionFile, which throws the same FileOpenError for a
    // missing file as for the other faults.
    FileBytes bytes = ReadRegularFile(found.path, kQuestionFileLimit);
    if (bytes.Ok()) {
      Scramble(bytes.bytes, kQuestionKey);
      return std::move(bytes.bytes);
    }
    // Any other fault is the player's to hear of: only a file reset away
    // falls back, as it would have a moment earlier.
    if (bytes.fault != FileFault::Missing) throw FileOpenError(found.path, bytes.why);
    found = {GamePath(file, baseDir), QuestionOrigin::Game};
  }
  return ReadQuestionFile(found.path);
}

}  // namespace tilkana
