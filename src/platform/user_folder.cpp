// SPDX-License-Identifier: MIT
#include "platform/user_folder.h"

#include <unistd.h>

#include <cstdlib>

namespace tilkana {

// Builds the path from environment variables alone and creates nothing; an unset, empty or
// relative value is passed over, so "/x" gives "/x/tilkana/" but "x" falls through to HOME.
std::string PlayerFolder(const char* xdgVariable, const char* underHome) {
  const char* xdg = std::getenv(xdgVariable);
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/tilkana/";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/" + underHome + "/tilkana/";
  return "";
}

bool FolderWritable(const std::string& folder) { return access(folder.c_str(), W_OK) == 0; }

}  // namespace tilkana
