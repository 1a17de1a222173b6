// SPDX-License-Identifier: MIT
// The game's paths are UTF-8 on every system; std::filesystem reads a plain
// string in the ANSI code page on Windows, so paths cross over as UTF-8.
#pragma once

#include <filesystem>
#include <string>

namespace tilkana {

inline std::filesystem::path FsPath(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// With '/' between folders on every system.
inline std::string Utf8Path(const std::filesystem::path& path) {
  const std::u8string u = path.generic_u8string();
  return std::string(u.begin(), u.end());
}

}  // namespace tilkana
