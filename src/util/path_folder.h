// SPDX-License-Identifier: MIT
// The folder part of a path, as every file of the game finds its neighbours.
#pragma once

#include <string>

namespace tilkana {

// Everything up to and including the last '/'; "./" for a bare name.
std::string FolderOf(const std::string& path);

}  // namespace tilkana
