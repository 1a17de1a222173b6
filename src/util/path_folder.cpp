// SPDX-License-Identifier: MIT
#include "util/path_folder.h"

namespace tilkana {

// Cuts just past the last '/', so "/a" gives "/" and the result always ends in a slash.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

}  // namespace tilkana
