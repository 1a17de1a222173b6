// SPDX-License-Identifier: MIT
// The POSIX face of the file calls: flock(2) locks, which the system lets
// go when a writer dies, and rename(2), which replaces in one step.
#include "platform/os_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace tilkana {

namespace {

// Wraps the POSIX calls for putting a finished file in place of an old one. The steps fit together
// in this order: make and lock a new file, write its bytes, set its mode, sync it, rename it over
// the old one, then sync the folder so the new name lasts. A lock belongs to the open descriptor,
// so the object holding it must live as long as the lock is needed. Reasons come from errno, read
// before another call can change it.
std::string Reason(int err) { return std::strerror(err); }

int Fd(const OsFile& file) { return static_cast<int>(file.Native()); }

// Exclusive and never waiting; EINTR tried again.
LockTry TryFlock(int fd) {
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return LockTry::Held;
    if (errno == EINTR) continue;
    // EWOULDBLOCK means the lock is held through another open of the file. Any other error leaves
    // errno set, which CreateNewLocked turns into its reason.
    return errno == EWOULDBLOCK ? LockTry::Busy : LockTry::Unsupported;
  }
}

}  // namespace

OsFile::~OsFile() {
  if (handle_ != kNone) close(static_cast<int>(handle_));
}

OsFile& OsFile::operator=(OsFile&& other) noexcept {
  if (this != &other) {
    if (handle_ != kNone) close(static_cast<int>(handle_));
    handle_ = other.handle_;
    other.handle_ = kNone;
  }
  return *this;
}

bool OsFile::Close(std::string& why) {
  const int fd = static_cast<int>(handle_);
  // Forgotten before the close, even if that fails: the number may soon belong to another file,
  // which the destructor would then close.
  handle_ = kNone;
  if (close(fd) == 0) return true;
  why = Reason(errno);
  return false;
}

FolderLock::~FolderLock() {
  if (folder_ >= 0) close(static_cast<int>(folder_));
}

bool FolderLock::Open(const std::string& folder, std::string& why) {
  folder_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_ >= 0) return true;
  why = Reason(errno);
  return false;
}

LockTry FolderLock::TryLock() {
  const LockTry got = TryFlock(static_cast<int>(folder_));
  held_ = got == LockTry::Held;
  return got;
}

bool FolderLock::ReadOnly() const {
  struct stat st{};
  // Looks at the mode bits because access() would let root through: 0555 & 0222 is 0, so
  // read-only, while 0755 leaves 0200.
  return fstat(static_cast<int>(folder_), &st) == 0 && (st.st_mode & 0222) == 0;
}

bool FolderLock::Sync(std::string& why) {
  if (fsync(static_cast<int>(folder_)) == 0 || errno == EINVAL || errno == EROFS) return true;
  why = Reason(errno);
  return false;
}

bool LookAtPath(const std::string& path, PathState& state, std::string& why) {
  state = {};
  struct stat st{};
  if (lstat(path.c_str(), &st) != 0) {
    // A missing path is an answer, not a failure: state keeps its default kind, Missing.
    if (errno == ENOENT) return true;
    why = Reason(errno);
    return false;
  }
  state.kind = S_ISREG(st.st_mode)   ? PathKind::File
               : S_ISDIR(st.st_mode) ? PathKind::Folder
               : S_ISLNK(st.st_mode) ? PathKind::Link
                                     : PathKind::Other;
  state.mode = st.st_mode & 07777;
  // The permission bits count for root too.
  state.readable = (st.st_mode & 0444) != 0 && access(path.c_str(), R_OK) == 0;
  state.writable = (st.st_mode & 0222) != 0 && access(path.c_str(), W_OK) == 0;
  return true;
}

bool ReadLinkTarget(const std::string& path, std::string& target, std::string& why) {
  std::string to(static_cast<size_t>(PATH_MAX), '\0');
  const ssize_t n = readlink(path.c_str(), to.data(), to.size());
  if (n < 0) {
    why = Reason(errno);
    return false;
  }
  // readlink cuts a long target short without an error, so a completely filled buffer may hold
  // only part of the name and is refused.
  if (n == 0 || static_cast<size_t>(n) >= to.size()) {
    why = "it names no file";
    return false;
  }
  // readlink writes no NUL and returns the length, so the buffer is cut to that.
  to.resize(static_cast<size_t>(n));
  target = std::move(to);
  return true;
}

NewFile CreateNewLocked(const std::string& path, OsFile& file, std::string& why) {
  // O_EXCL never opens what is there, a planted link included.
  OsFile made(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
  if (!made.IsOpen()) {
    if (errno == EEXIST) return NewFile::Taken;
    why = Reason(errno);
    return NewFile::Failed;
  }
  // Only a clean-up about to remove it can hold a file this new.
  const LockTry locked = TryFlock(Fd(made));
  // The name is left alone here, since whoever holds the lock is the one removing it.
  if (locked == LockTry::Busy) return NewFile::Taken;
  if (locked != LockTry::Held) {
    why = Reason(errno);
    unlink(path.c_str());
    return NewFile::Failed;
  }
  // A clean-up may have taken it between the open and the lock.
  struct stat st{};
  // RemoveIfUnheld unlinks while holding the lock, so once the lock is ours a link count of 0
  // shows that it got there first. Writing on would fill a file with no name.
  if (fstat(Fd(made), &st) != 0 || st.st_nlink == 0) return NewFile::Taken;
  // The lock moves along with the descriptor; closing it would let the lock go.
  file = std::move(made);
  return NewFile::Made;
}

bool WriteAllTo(const OsFile& file, std::string_view bytes, std::string& why) {
  size_t done = 0;
  // A write may take fewer bytes than asked: if 4096 of 10000 go out, the next call starts at 4096
  // with 5904 left. Empty input succeeds without a call.
  while (done < bytes.size()) {
    const ssize_t n = write(Fd(file), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 bytes sets no errno, so EIO stands in for the reason.
      why = Reason(n == 0 ? EIO : errno);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool GiveMode(const OsFile& file, uint32_t mode, std::string& why) {
  // Unlike the 0666 given to open, this mode is not narrowed by the umask.
  if (fchmod(Fd(file), static_cast<mode_t>(mode)) == 0) return true;
  why = Reason(errno);
  return false;
}

bool SyncFile(const OsFile& file, std::string& why) {
  if (fsync(Fd(file)) == 0) return true;
  why = Reason(errno);
  return false;
}

bool ReplaceWith(const std::string& from, const std::string& to, std::string& why) {
  // Both paths must be on the same file system, or rename fails.
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  why = Reason(errno);
  return false;
}

void RemoveFile(const std::string& path) { unlink(path.c_str()); }

void RemoveIfUnheld(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting on a pipe with no writer; the check below then turns
  // away whatever is not a regular file.
  OsFile file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW));
  struct stat st{};
  if (!file.IsOpen() || fstat(Fd(file), &st) != 0 || !S_ISREG(st.st_mode)) return;
  // A writer still at work holds its lock; a killed one has let it go.
  if (TryFlock(Fd(file)) == LockTry::Held) unlink(path.c_str());
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    names.push_back(entry.path().filename().string());
  return names;
}

// Splits the time because nanoseconds must stay under a second: 1500 ms becomes 1 s and 500000000
// ns.
void SleepMilliseconds(int ms) {
  // An interrupted sleep is only a shorter one.
  const timespec poll{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  nanosleep(&poll, nullptr);
}

}  // namespace tilkana
