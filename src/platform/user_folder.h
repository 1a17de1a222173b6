// SPDX-License-Identifier: MIT
// Where the player's own files go, as the system has it.
#pragma once

#include <string>

namespace tilkana {

// The folder (ending in '/') for the player's files of one kind.
// POSIX: $<xdgVariable>/tilkana/, else $HOME/<underHome>/tilkana/; "" when
// neither gives an absolute path. Windows: the folder the variable names
// when it is set, else user/ in the program's own folder when that holds
// the game's data and may be written (an unzipped game), else
// %APPDATA%/tilkana/ (a game installed in Program Files).
std::string PlayerFolder(const char* xdgVariable, const char* underHome);

// Whether this process may make files in the folder.
bool FolderWritable(const std::string& folder);

}  // namespace tilkana
