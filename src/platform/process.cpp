// SPDX-License-Identifier: MIT
#include "platform/process.h"

#include <filesystem>

namespace tilkana {

// Finds the program's path through Linux's /proc and copies the arguments after its name.
std::string ExecutableFile() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  // With argc 0 there is no name to skip, so the range stays empty.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void UseUtf8Console() {}

}  // namespace tilkana
