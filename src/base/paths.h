// SPDX-License-Identifier: MIT
// Where the game's data and its save file live.
#pragma once

#include <string>

namespace tilkana {

// The folder (ending in '/') that holds lc/, snd/, mus/ and data/: the
// executable's own folder when the data is there (the build tree, a
// portable copy), else ../share/tilkana/ beside it (an installed game).
std::string FindBaseDir(const std::string& executablePath);

// The folder (ending in '/') of the message catalogues: locale/ beside the
// executable (the build tree, a portable copy), else ../share/locale/.
std::string FindLocaleDir(const std::string& executablePath);

// The running program's own path, "" when the system does not say.
std::string RunningExecutable();

// $<variable>/tilkana/, else $HOME/<underHome>/tilkana/, with '/'; "" when
// neither gives an absolute path.
std::string XdgFolder(const char* variable, const char* underHome);

// The player's own folder, $XDG_DATA_HOME/tilkana/ (~/.local/share/tilkana/
// by default), with '/'; "" when neither variable gives an absolute path.
std::string UserDataFolder();

// The save file of a game whose data lies in baseDir: "data.ktn" in baseDir
// when that folder is writable, else under $XDG_DATA_HOME/tilkana/
// (~/.local/share/tilkana/ by default).
std::string SavePathForWriting(const std::string& baseDir);

// The file to read at start: the one the game writes to when it exists,
// else one left in baseDir (so a file shipped there still counts until the
// first exit has written the player's own).
std::string SavePathForReading(const std::string& baseDir);

}  // namespace tilkana
