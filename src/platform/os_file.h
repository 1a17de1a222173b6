// SPDX-License-Identifier: MIT
// The system's file calls that writing a file whole needs (base/atomic_file):
// POSIX in os_file.cpp, Windows' own in win/os_file_win.cpp. Paths are
// UTF-8 with '/'; each failure comes with the system's reason in `why`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tilkana {

// An open file, closed with the object (a file descriptor, or a HANDLE).
class OsFile {
 public:
  OsFile() = default;
  explicit OsFile(intptr_t handle) : handle_(handle) {}
  ~OsFile();
  OsFile(OsFile&& other) noexcept : handle_(other.handle_) { other.handle_ = kNone; }
  OsFile& operator=(OsFile&& other) noexcept;
  OsFile(const OsFile&) = delete;
  OsFile& operator=(const OsFile&) = delete;

  bool IsOpen() const { return handle_ != kNone; }
  intptr_t Native() const { return handle_; }
  // Closes and tells whether the close went well (it may report a write fault).
  bool Close(std::string& why);

 private:
  static constexpr intptr_t kNone = -1;
  intptr_t handle_ = kNone;
};

enum class LockTry { Held, Busy, Unsupported };

// The lock writers of one folder take turns by. Let go with the object, or
// by the system when the process dies.
class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool Open(const std::string& folder, std::string& why);
  // Never waits. Unsupported: the file system cannot lock a folder (NFS).
  LockTry TryLock();
  // The folder refuses new files for everyone (no write permission at all).
  bool ReadOnly() const;
  // The names a rename gave reach the disk; a file system that cannot
  // sync a folder is no failure.
  bool Sync(std::string& why);

 private:
  intptr_t folder_ = -1;
  intptr_t lock_ = -1;
  bool held_ = false;
};

enum class PathKind { Missing, File, Folder, Link, Other };

struct PathState {
  PathKind kind = PathKind::Missing;
  bool readable = false;  // by this process, and with some read permission
  bool writable = false;  // by this process, and not made read-only
  uint32_t mode = 0;      // the permission bits, where the system has them
};

// The path itself (a link is not followed); false when it cannot be looked
// at, other than by being missing.
bool LookAtPath(const std::string& path, PathState& state, std::string& why);

// What a link names, as it says it.
bool ReadLinkTarget(const std::string& path, std::string& target, std::string& why);

enum class NewFile { Made, Taken, Failed };

// A new file at `path`, open for writing and locked for as long as it is
// open: never a file or link that is there (Taken), and never one a
// clean-up is about to remove (Taken too). Never waits.
NewFile CreateNewLocked(const std::string& path, OsFile& file, std::string& why);

bool WriteAllTo(const OsFile& file, std::string_view bytes, std::string& why);
// Gives the file the permission bits an old file had (nothing to do on Windows).
bool GiveMode(const OsFile& file, uint32_t mode, std::string& why);
bool SyncFile(const OsFile& file, std::string& why);

// Puts `from` in the place of `to` in one step: whoever reads `to` finds
// the old file or the new one, whole.
bool ReplaceWith(const std::string& from, const std::string& to, std::string& why);

void RemoveFile(const std::string& path);
// Removes a regular file (not a link) that no open writer holds.
void RemoveIfUnheld(const std::string& path);

// The names in a folder, none when it cannot be read.
std::vector<std::string> FolderEntries(const std::string& folder);

void SleepMilliseconds(int ms);

}  // namespace tilkana
