// SPDX-License-Identifier: MIT
#include "base/question_source.h"

#include <filesystem>

#include "base/paths.h"
#include "platform/fs_path.h"

namespace tilkana {

// Builds question file paths in a fixed order of preference, session, player, game, and returns
// each with its origin; only the player's file is tested for existence first.
std::string QuestionFileName(int file) { return "0" + std::to_string(file) + ".rem"; }

std::string PlayerQuestionFolder() {
  const std::string user = UserDataFolder();
  return user.empty() ? user : user + "data/";
}

QuestionFile FindQuestionFile(int file, const std::string& baseDir, const std::string& sessionDir) {
  const std::string name = QuestionFileName(file);
  if (!sessionDir.empty()) {
    const bool slash = sessionDir.back() == '/';
    return {sessionDir + (slash ? "" : "/") + name, QuestionOrigin::Session};
  }
  const std::string player = PlayerQuestionFolder();
  std::error_code ec;
  // A folder of that name, or an error while looking, counts as no file, and the game's own is
  // taken.
  if (!player.empty() && std::filesystem::is_regular_file(FsPath(player + name), ec))
    return {player + name, QuestionOrigin::Player};
  return {baseDir + "data/" + name, QuestionOrigin::Game};
}

}  // namespace tilkana
