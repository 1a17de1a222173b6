// SPDX-License-Identifier: MIT
// SDL's system message box blocks in waitpid on a process of its own (a
// fork drawing with Xlib, or zenity on Wayland) until the player answers,
// and a signal's handler cannot end that wait. A watcher thread can: it
// ends the box's process, and SDL's call returns as if the box had failed.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace tilkana {

// While it lives, a close-asking signal kills every child process this
// process starts meanwhile.
class BoxWatch {
 public:
  BoxWatch();
  ~BoxWatch();
  BoxWatch(const BoxWatch&) = delete;
  BoxWatch& operator=(const BoxWatch&) = delete;

 private:
  void Run();

  std::vector<pid_t> before_;  // children that are not the box's
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable started_;
  bool running_ = false;
  bool stop_ = false;
  std::thread thread_;
};

// The child processes of `parent`, from /proc.
std::vector<pid_t> ChildrenOf(pid_t parent);

}  // namespace tilkana
