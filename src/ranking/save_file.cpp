// SPDX-License-Identifier: MIT
#include "ranking/save_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "base/form.h"

namespace tilkana {

namespace {

// The five option bytes come first, then 40 bytes a level.
constexpr size_t kOptionBytes = 5;
constexpr size_t kRecordSize = 8;

size_t RecordOffset(int level, int row) { return kOptionBytes + 40 * level + kRecordSize * row; }

template <typename T>
void SetLowByte(T& field, uint8_t b) {
  if constexpr (sizeof(T) == 1) {
    field = b;
  } else {
    field = static_cast<T>((static_cast<uint32_t>(field) & ~0xFFu) | b);
  }
}

}  // namespace

void DecodeSave(TForm1& f, std::span<const uint8_t> bytes) {
  const auto at = [&](size_t i, auto& field) {
    if (i < bytes.size()) SetLowByte(field, bytes[i]);
  };
  at(0, f.FullScreen);
  at(1, f.UseJoystick);
  at(2, f.SoundOn);
  at(3, f.MusicMode);
  at(4, f.ExtraOpen);
  for (int l = 0; l < 4; ++l) {
    for (int r = 0; r < 5; ++r) {
      const size_t o = RecordOffset(l, r);
      if (o < bytes.size()) {
        uint32_t score = static_cast<uint32_t>(f.RankScore[l][r]);
        for (size_t k = 0; k < 4 && o + k < bytes.size(); ++k)
          score = (score & ~(0xFFu << (8 * k))) | (static_cast<uint32_t>(bytes[o + k]) << (8 * k));
        f.RankScore[l][r] = static_cast<int>(score);
      }
      for (int k = 0; k < 3; ++k) at(o + 4 + k, f.RankName[l][r][k]);
      at(o + 7, f.RankStage[l][r]);
    }
  }
}

std::array<uint8_t, kSaveFileSize> EncodeSave(const TForm1& f) {
  std::array<uint8_t, kSaveFileSize> b{};
  b[0] = f.FullScreen;
  b[1] = f.UseJoystick;
  b[2] = f.SoundOn;
  b[3] = static_cast<uint8_t>(f.MusicMode);
  b[4] = static_cast<uint8_t>(f.ExtraOpen);
  for (int l = 0; l < 4; ++l) {
    for (int r = 0; r < 5; ++r) {
      const size_t o = RecordOffset(l, r);
      const uint32_t score = static_cast<uint32_t>(f.RankScore[l][r]);
      for (int k = 0; k < 4; ++k) b[o + k] = static_cast<uint8_t>(score >> (8 * k));
      for (int k = 0; k < 3; ++k) b[o + 4 + k] = static_cast<uint8_t>(f.RankName[l][r][k]);
      b[o + 7] = static_cast<uint8_t>(f.RankStage[l][r]);
    }
  }
  return b;
}

namespace {

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { Reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void Reset(int fd = -1) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }
  // Closes and tells whether the close went well (it may report a write fault).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }

 private:
  int fd_;
};

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

constexpr size_t kTempSuffix = 6;
constexpr char kTempChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool IsTemporaryOf(const std::string& name, const std::string& saveName) {
  if (name.size() != saveName.size() + 1 + kTempSuffix ||
      name.compare(0, saveName.size(), saveName) != 0 || name[saveName.size()] != '.')
    return false;
  for (size_t i = saveName.size() + 1; i < name.size(); ++i)
    if (std::strchr(kTempChars, name[i]) == nullptr || name[i] == '\0') return false;
  return true;
}

// A new temporary file beside `target`, locked so that a game starting
// meanwhile knows it is not stale. The open honours the umask.
bool CreateTemporary(const std::string& target, Fd& fd, std::string& name) {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = target + ".";
    for (size_t i = 0; i < kTempSuffix; ++i) name += kTempChars[random() % (sizeof kTempChars - 1)];
    fd.Reset(open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (fd.get() < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    while (flock(fd.get(), LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      unlink(name.c_str());
      fd.Reset();
      return false;
    }
    // Another game's clean-up may have taken it between the open and the lock.
    struct stat st{};
    if (fstat(fd.get(), &st) == 0 && st.st_nlink > 0) return true;
  }
  fd.Reset();
  return false;
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string ResolveLinks(const std::string& path) {
  std::string at = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st{};
    if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    std::string to(static_cast<size_t>(PATH_MAX), '\0');
    const ssize_t n = readlink(at.c_str(), to.data(), to.size());
    if (n <= 0 || static_cast<size_t>(n) >= to.size()) return at;
    to.resize(static_cast<size_t>(n));
    at = to[0] == '/' ? to : FolderOf(at) + to;
  }
  return at;
}

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
  // Through a link to the file it names, so the link stays.
  const std::string target = ResolveLinks(path);
  struct stat old{};
  bool replacing = false;
  if (lstat(target.c_str(), &old) == 0) {
    // Only a file we could read and may write is ours to replace: one the
    // player cannot read, or made read-only, keeps what it holds.
    if (!S_ISREG(old.st_mode) || (old.st_mode & 0444) == 0 || (old.st_mode & 0222) == 0 ||
        access(target.c_str(), R_OK | W_OK) != 0)
      return false;
    replacing = true;
  } else if (errno != ENOENT) {
    return false;
  }
  Fd fd;
  std::string temp;
  if (!CreateTemporary(target, fd, temp)) return false;
  bool ok = WriteAll(fd.get(), bytes);
  if (ok && replacing) ok = fchmod(fd.get(), old.st_mode & 07777) == 0;
  ok = ok && fsync(fd.get()) == 0;
  ok = fd.Close() && ok;
  if (ok) ok = std::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder.
  Fd dir(open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return false;
  // Some file systems cannot sync a folder at all; that is no failure.
  return fsync(dir.get()) == 0 || errno == EINVAL;
}

void RemoveStaleTemporaries(const std::string& path) {
  const std::string target = ResolveLinks(path);
  const std::string folder = FolderOf(target), name = NameOf(target);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string file = entry.path().filename().string();
    if (!IsTemporaryOf(file, name)) continue;
    const std::string full = entry.path().string();
    Fd fd(open(full.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW));
    struct stat st{};
    if (fd.get() < 0 || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // A game still writing holds its lock; a killed one has let it go.
    if (flock(fd.get(), LOCK_EX | LOCK_NB) == 0) unlink(full.c_str());
  }
}

}  // namespace tilkana
