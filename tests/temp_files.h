// SPDX-License-Identifier: MIT
// Files for tests of any library: a temporary folder, whole-file reads and
// writes. Needs nothing of the game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tilkana::testing {

// A fresh temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

// Reads or writes a whole file.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& p);
void WriteBytes(const std::filesystem::path& p, const std::vector<uint8_t>& bytes);

}  // namespace tilkana::testing
