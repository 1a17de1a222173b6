// SPDX-License-Identifier: MIT
#include "base/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "platform/file_read.h"

namespace tilkana {

namespace {

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes and tells whether the close went well (it may report a write fault).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }

 private:
  int fd_;
};

WriteResult Fail(std::string why) { return {false, std::move(why)}; }

std::string Reason(const std::string& what, int err) { return what + ": " + std::strerror(err); }

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A temporary is a dot, the file's name (at most kTempNameBytes of it, so
// that the whole stays within a folder entry's 255 bytes), the marker and
// six of these: ".progress.txt.tilkana-tmp.a1B2c3". No name a person gives
// a file (a backup, "progress.txt.old001") carries the marker, so the
// clean-up, which takes only such names, never takes the player's files.
constexpr std::string_view kTempMarker = ".tilkana-tmp.";
constexpr size_t kTempSuffix = 6;
constexpr size_t kTempNameBytes = 200;
constexpr char kTempChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string TempPrefix(const std::string& fileName) {
  return "." + fileName.substr(0, kTempNameBytes) + std::string(kTempMarker);
}

}  // namespace

bool IsTemporaryOf(const std::string& name, const std::string& fileName) {
  const std::string prefix = TempPrefix(fileName);
  if (name.size() != prefix.size() + kTempSuffix || name.compare(0, prefix.size(), prefix) != 0)
    return false;
  for (size_t i = prefix.size(); i < name.size(); ++i)
    if (name[i] == '\0' || std::strchr(kTempChars, name[i]) == nullptr) return false;
  return true;
}

namespace {

void RemoveStaleIn(const std::string& folder, const std::string& fileName) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string file = entry.path().filename().string();
    if (!IsTemporaryOf(file, fileName)) continue;
    const std::string full = entry.path().string();
    Fd fd(open(full.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW));
    struct stat st{};
    if (fd.get() < 0 || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // A writer still at work holds its lock; a killed one has let it go.
    if (flock(fd.get(), LOCK_EX | LOCK_NB) == 0) unlink(full.c_str());
  }
}

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::atomic<bool (*)()> lockWaitStop{nullptr};

// A signal ends a wait only after this long: a writer of ours that holds the
// lock at that moment lets go well within it.
constexpr auto kShortestWait = std::chrono::milliseconds(100);
constexpr auto kLockPoll = std::chrono::milliseconds(10);

enum class FolderLock { Held, Unsupported, Busy };

// Waits for the folder's lock, at most `waitMs`, trying it without blocking
// so that nothing on the game's thread hangs on another program. A file
// system that cannot lock a folder (NFS) still gets whole files; only the
// merge may then miss a writer.
FolderLock LockFolder(int dir, int waitMs) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  for (;;) {
    if (flock(dir, LOCK_EX | LOCK_NB) == 0) return FolderLock::Held;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return FolderLock::Unsupported;
    const auto waited = Clock::now() - start;
    if (waited >= std::chrono::milliseconds(waitMs)) return FolderLock::Busy;
    bool (*const stop)() = lockWaitStop.load();
    if (waited >= kShortestWait && stop != nullptr && stop()) return FolderLock::Busy;
    // An interrupted sleep is only a shorter one.
    const timespec poll{0, std::chrono::nanoseconds(kLockPoll).count()};
    nanosleep(&poll, nullptr);
  }
}

WriteResult Write(const std::string& path, std::string_view fixed, size_t limit,
                  const MergeFile* merge, const WriteOptions& options) {
  const ResolvedPath resolved = ResolveLinks(path);
  if (!resolved.ok()) return Fail(resolved.why);
  const std::string& target = resolved.path;
  const std::string folder = FolderOf(target);
  Fd dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return Fail(Reason("cannot open the folder " + folder, errno));
  const std::string lockedWhy = "the folder " + folder + " stays locked by another program";
  const bool unlocked = LockFolder(dir.get(), options.lockWaitMs) == FolderLock::Busy;
  if (unlocked && options.whenLocked == WhenLocked::GiveUp) {
    WriteResult busy = Fail(lockedWhy);
    busy.busy = true;
    return busy;
  }
  // The clean-up only under the lock: its holder may be a writer of ours.
  if (!unlocked) RemoveStaleIn(folder, NameOf(target));

  struct stat old{};
  bool replacing = false;
  if (lstat(target.c_str(), &old) == 0) {
    // Only a file we could read and may write is ours to replace: one the
    // player cannot read, or made read-only, keeps what it holds (root too).
    if (S_ISDIR(old.st_mode)) return Fail("a folder stands in its place");
    if (!S_ISREG(old.st_mode)) return Fail("it is no regular file");
    if ((old.st_mode & 0444) == 0 || access(target.c_str(), R_OK) != 0)
      return Fail("it cannot be read");
    if ((old.st_mode & 0222) == 0 || access(target.c_str(), W_OK) != 0)
      return Fail("it is read-only");
    replacing = true;
  } else if (errno != ENOENT) {
    return Fail(Reason("cannot look at it", errno));
  }
  struct stat dirStat{};
  if (fstat(dir.get(), &dirStat) == 0 && (dirStat.st_mode & 0222) == 0)
    return Fail("the folder " + folder + " is read-only");

  std::string merged;
  std::string_view bytes = fixed;
  if (merge != nullptr) {
    CurrentFile current;
    if (replacing) {
      FileBytes read = ReadFileStart(target, limit + 1);
      if (!read.Ok()) return Fail("cannot read it: " + read.why);
      current.exists = true;
      current.longer = read.bytes.size() > limit;
      if (current.longer) read.bytes.resize(limit);
      current.bytes = std::move(read.bytes);
    }
    std::string why;
    std::optional<std::string> made = (*merge)(current, why);
    if (!made) return Fail(why.empty() ? std::string("nothing to write") : why);
    merged = std::move(*made);
    bytes = merged;
  }

  std::random_device random;
  const auto nextName = [&] {
    std::string name = folder + TempPrefix(NameOf(target));
    for (size_t i = 0; i < kTempSuffix; ++i) name += kTempChars[random() % (sizeof kTempChars - 1)];
    return name;
  };
  std::string temp;
  Fd file(OpenNewTemporary(nextName, temp));
  if (file.get() < 0) return Fail(Reason("cannot make a temporary file in " + folder, errno));
  const auto undo = [&](const std::string& what) {
    const int err = errno;
    unlink(temp.c_str());
    return Fail(Reason(what, err));
  };
  if (!WriteAll(file.get(), bytes)) return undo("cannot write " + temp);
  if (replacing && fchmod(file.get(), old.st_mode & 07777) != 0)
    return undo("cannot give " + temp + " the file's mode");
  if (fsync(file.get()) != 0) return undo("cannot sync " + temp);
  if (!file.Close()) return undo("cannot write " + temp);
  if (std::rename(temp.c_str(), target.c_str()) != 0)
    return undo("cannot rename " + temp + " over it");
  // The rename itself reaches the disk with the folder. Some file systems
  // cannot sync a folder at all; that is no failure.
  if (fsync(dir.get()) != 0 && errno != EINVAL && errno != EROFS)
    return Fail(Reason("cannot sync the folder " + folder, errno));
  WriteResult done;
  if (unlocked) {
    done.unlocked = true;
    done.why = lockedWhy + "; written without its lock";
  }
  return done;
}

}  // namespace

int OpenNewTemporary(const std::function<std::string()>& nextName, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = nextName();
    // O_EXCL never opens what is there, a planted link included.
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    // Only a clean-up about to remove it can hold a file this new: then
    // another name. Never a blocking wait.
    int locked;
    while ((locked = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0 && errno == EWOULDBLOCK) {
      close(fd);
      continue;
    }
    if (locked != 0) {
      const int err = errno;
      unlink(name.c_str());
      close(fd);
      errno = err;
      return -1;
    }
    // A clean-up may have taken it between the open and the lock.
    struct stat st{};
    if (fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
    close(fd);
  }
  errno = EEXIST;
  return -1;
}

ResolvedPath ResolveLinks(const std::string& path) {
  std::string at = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st{};
    if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return {at, ""};
    std::string to(static_cast<size_t>(PATH_MAX), '\0');
    const ssize_t n = readlink(at.c_str(), to.data(), to.size());
    if (n < 0) return {at, Reason("cannot read the link " + at, errno)};
    if (n == 0 || static_cast<size_t>(n) >= to.size())
      return {at, "the link " + at + " names no file"};
    to.resize(static_cast<size_t>(n));
    at = to[0] == '/' ? to : FolderOf(at) + to;
  }
  return {at, "a loop of symbolic links"};
}

void RemoveStaleTemporaries(const std::string& path) {
  const ResolvedPath resolved = ResolveLinks(path);
  if (!resolved.ok()) return;
  const std::string folder = FolderOf(resolved.path);
  Fd dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return;
  // A writer at work holds the folder: its temporary is no one's litter.
  if (flock(dir.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return;
  RemoveStaleIn(folder, NameOf(resolved.path));
}

void SetLockWaitStop(bool (*stop)()) { lockWaitStop.store(stop); }

WriteResult WriteFileAtomically(const std::string& path, std::string_view bytes,
                                const WriteOptions& options) {
  return Write(path, bytes, 0, nullptr, options);
}

WriteResult WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                                const WriteOptions& options) {
  return Write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), 0,
               nullptr, options);
}

WriteResult WriteMerged(const std::string& path, size_t limit, const MergeFile& merge,
                        const WriteOptions& options) {
  return Write(path, {}, limit, &merge, options);
}

}  // namespace tilkana
