// SPDX-License-Identifier: MIT
#include "base/paths.h"

#include <filesystem>

#include "platform/fs_path.h"
#include "platform/process.h"
#include "platform/user_folder.h"
#include "util/path_folder.h"

namespace tilkana {

namespace fs = std::filesystem;

namespace {

// Picks folders by looking at the disk at each call and keeps no state. Data and catalogues are
// sought beside the executable first and under ../share second. The save file turns on whether the
// data folder is writable, a test that reading and writing share so that both settle on the same
// place.
bool HoldsGameData(const std::string& folder) {
  std::error_code ec;
  return fs::is_directory(FsPath(folder + "lc"), ec) && fs::is_directory(FsPath(folder + "data"), ec);
}

}  // namespace

std::string XdgFolder(const char* variable, const char* underHome) {
  return PlayerFolder(variable, underHome);
}

std::string UserDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

std::string FindBaseDir(const std::string& executablePath) {
  const std::string own = FolderOf(executablePath);
  if (HoldsGameData(own)) return own;
  // For a program in /usr/bin/ this is /usr/bin/../share/tilkana/; with the data in neither place
  // the executable's own folder is the answer.
  const std::string shared = own + "../share/tilkana/";
  return HoldsGameData(shared) ? shared : own;
}

std::string FindLocaleDir(const std::string& executablePath) {
  const std::string own = FolderOf(executablePath) + "locale/";
  std::error_code ec;
  return fs::is_directory(FsPath(own), ec) ? own : FolderOf(executablePath) + "../share/locale/";
}

std::string RunningExecutable() { return ExecutableFile(); }

std::string SavePathForWriting(const std::string& baseDir) {
  if (FolderWritable(baseDir)) return baseDir + "data.ktn";
  const std::string user = UserDataFolder();
  if (user.empty()) return baseDir + "data.ktn";
  std::error_code ec;
  // Only the way to a write creates the folder; looking for a file to read leaves the disk as it
  // is.
  fs::create_directories(FsPath(user), ec);
  return user + "data.ktn";
}

std::string SavePathForReading(const std::string& baseDir) {
  const std::string own = baseDir + "data.ktn";
  if (FolderWritable(baseDir)) return own;
  const std::string user = UserDataFolder();
  std::error_code ec;
  if (!user.empty() && fs::exists(FsPath(user + "data.ktn"), ec)) return user + "data.ktn";
  return own;
}

}  // namespace tilkana
