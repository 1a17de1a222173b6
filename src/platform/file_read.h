// SPDX-License-Identifier: MIT
// Reading the game's own files whole: regular files only, each kind with a
// size limit, so a pipe, a device or a huge file in the game's folder can
// neither hang the game nor fill its memory.
#pragma once

#include <cstddef>
#include <string>

namespace tilkana {

enum class FileFault {
  None,
  Missing,     // no such file
  Unreadable,  // there, but not ours to read
  NotAFile,    // a folder, a pipe, a device, a socket
  TooLarge,
};

struct FileBytes {
  std::string bytes;
  FileFault fault = FileFault::None;
  std::string why;  // for the player, when fault is not None
  bool Ok() const { return fault == FileFault::None; }
};

// Limits for each kind of file: far above what the game ships, far below
// what would hurt.
constexpr size_t kPictureFileLimit = 32u << 20;
constexpr size_t kQuestionFileLimit = 1u << 20;
constexpr size_t kEffectFileLimit = 8u << 20;
constexpr size_t kTuneFileLimit = 4u << 20;
constexpr size_t kDictionaryFileLimit = 4u << 20;

// The whole file, when it is a regular file of at most `limit` bytes. Never
// blocks on a pipe. A file without any read permission bit counts as
// unreadable, for root too.
FileBytes ReadRegularFile(const std::string& path, size_t limit);

// The first `count` bytes of a regular file of any size.
FileBytes ReadFileStart(const std::string& path, size_t count);

}  // namespace tilkana
