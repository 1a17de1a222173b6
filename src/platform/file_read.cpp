// SPDX-License-Identifier: MIT
#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace tilkana {

namespace {

// Reads regular files into memory under a byte limit and returns failures as a FileFault with a
// reason. Both public functions go through Read, which opens the file, checks it through the open
// descriptor, then reads until the end or the cap. Fd closes the descriptor on every way out.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

FileBytes Fault(FileFault fault, std::string why) {
  FileBytes r;
  r.fault = fault;
  r.why = std::move(why);
  return r;
}

// ENOTDIR means that a folder in the path is really a file, so the file asked for cannot exist
// either.
FileBytes FromErrno(int err) {
  return Fault(err == ENOENT || err == ENOTDIR ? FileFault::Missing : FileFault::Unreadable,
               std::strerror(err));
}

// Reads up to `limit` bytes; `whole` asks that the file hold no more.
FileBytes Read(const std::string& path, size_t limit, bool whole) {
  // Non-blocking, so that opening a pipe without a writer returns at once.
  Fd fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) return FromErrno(errno);
  struct stat st{};
  if (fstat(fd.get(), &st) != 0) return FromErrno(errno);
  if (!S_ISREG(st.st_mode)) return Fault(FileFault::NotAFile, "not a regular file");
  if ((st.st_mode & 0444) == 0) return Fault(FileFault::Unreadable, std::strerror(EACCES));
  if (whole && static_cast<uint64_t>(st.st_size) > limit)
    return Fault(FileFault::TooLarge, "larger than " + std::to_string(limit) + " bytes");
  // The size may change while we read: one byte more than allowed tells.
  const size_t want = whole ? limit + 1 : limit;
  FileBytes r;
  // The spare byte lets a whole read meet the end without growing: a 40-byte file gets 41 bytes,
  // and the second read returns 0.
  r.bytes.resize(std::min<uint64_t>(want, static_cast<uint64_t>(st.st_size) + (whole ? 1 : 0)));
  size_t done = 0;
  for (;;) {
    // A full buffer must grow before the next read, since a read of zero bytes would look like the
    // end of the file.
    if (done == r.bytes.size()) {
      if (done >= want) break;
      r.bytes.resize(std::min(want, done + 65536));
    }
    const ssize_t n = read(fd.get(), r.bytes.data() + done, r.bytes.size() - done);
    // A signal came before any data did; nothing is lost by asking again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return FromErrno(errno);
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  r.bytes.resize(done);
  // Only a file that grew after the size check gets here.
  if (whole && done > limit)
    return Fault(FileFault::TooLarge, "larger than " + std::to_string(limit) + " bytes");
  return r;
}

}  // namespace

FileBytes ReadRegularFile(const std::string& path, size_t limit) { return Read(path, limit, true); }

FileBytes ReadFileStart(const std::string& path, size_t count) { return Read(path, count, false); }

}  // namespace tilkana
