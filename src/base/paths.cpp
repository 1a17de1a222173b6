// SPDX-License-Identifier: MIT
#include "base/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "util/path_folder.h"

namespace tilkana {

namespace fs = std::filesystem;

namespace {

bool HoldsGameData(const std::string& folder) {
  std::error_code ec;
  return fs::is_directory(folder + "lc", ec) && fs::is_directory(folder + "data", ec);
}

}  // namespace

std::string XdgFolder(const char* variable, const char* underHome) {
  const char* xdg = std::getenv(variable);
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/tilkana/";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/" + underHome + "/tilkana/";
  return "";
}

std::string UserDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

std::string FindBaseDir(const std::string& executablePath) {
  const std::string own = FolderOf(executablePath);
  if (HoldsGameData(own)) return own;
  const std::string shared = own + "../share/tilkana/";
  return HoldsGameData(shared) ? shared : own;
}

std::string FindLocaleDir(const std::string& executablePath) {
  const std::string own = FolderOf(executablePath) + "locale/";
  std::error_code ec;
  return fs::is_directory(own, ec) ? own : FolderOf(executablePath) + "../share/locale/";
}

std::string RunningExecutable() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

std::string SavePathForWriting(const std::string& baseDir) {
  if (access(baseDir.c_str(), W_OK) == 0) return baseDir + "data.ktn";
  const std::string user = UserDataFolder();
  if (user.empty()) return baseDir + "data.ktn";
  std::error_code ec;
  fs::create_directories(user, ec);
  return user + "data.ktn";
}

std::string SavePathForReading(const std::string& baseDir) {
  const std::string own = baseDir + "data.ktn";
  if (access(baseDir.c_str(), W_OK) == 0) return own;
  const std::string user = UserDataFolder();
  std::error_code ec;
  if (!user.empty() && fs::exists(user + "data.ktn", ec)) return user + "data.ktn";
  return own;
}

}  // namespace tilkana
