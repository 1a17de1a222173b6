// SPDX-License-Identifier: MIT
// Another process holding a folder's lock, as `flock -x DIR sleep 600`
// does, until it is let go (or for `holdMs` when that is positive); and the
// milliseconds since a moment, to time the waits it causes. POSIX only.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

namespace tilkana::testing {

class FolderHolder {
 public:
  explicit FolderHolder(const std::filesystem::path& dir, int holdMs = 0) {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
      if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
      if (write(ready[1], "x", 1) != 1) _exit(1);
      if (holdMs > 0)
        usleep(static_cast<useconds_t>(holdMs) * 1000);
      else
        pause();
      _exit(0);
    }
    close(ready[1]);
    char x = 0;
    held_ = pid_ > 0 && read(ready[0], &x, 1) == 1;
    close(ready[0]);
  }
  ~FolderHolder() { Release(); }
  FolderHolder(const FolderHolder&) = delete;
  FolderHolder& operator=(const FolderHolder&) = delete;
  bool held() const { return held_; }
  void Release() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

using Steady = std::chrono::steady_clock;

inline int MsSince(Steady::time_point start) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - start).count());
}

}  // namespace tilkana::testing
