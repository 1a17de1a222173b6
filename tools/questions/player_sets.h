// SPDX-License-Identifier: MIT
// The player's own question sets: put one in place for a level, take it
// away again, and tell where each level's questions come from.
#pragma once

#include <string>

namespace tilkana {

// Each returns the tool's exit status and reports on stdout and stderr.
int InstallSet(const std::string& setPath, int level);
int ResetSet(int level);
int ListSets(const std::string& baseDir);

}  // namespace tilkana
