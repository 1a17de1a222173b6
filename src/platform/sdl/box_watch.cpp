// SPDX-License-Identifier: MIT
#include "platform/sdl/box_watch.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/sdl/sdl_signals.h"

namespace tilkana {

namespace {

// Often enough that a signal ends the box at once to the eye; the watch
// only lives while a box is up.
constexpr auto kPoll = std::chrono::milliseconds(50);

// The parent's pid from /proc/<pid>/stat: the fourth field, counted after
// the command's closing parenthesis (the command itself may hold any byte).
pid_t ParentOf(const char* pid) {
  const std::string path = std::string("/proc/") + pid + "/stat";
  FILE* f = std::fopen(path.c_str(), "re");
  if (f == nullptr) return 0;
  char buf[512];
  const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  buf[n] = '\0';
  const char* close = std::strrchr(buf, ')');
  if (close == nullptr) return 0;
  char state = 0;
  int ppid = 0;
  return std::sscanf(close + 1, " %c %d", &state, &ppid) == 2 ? ppid : 0;
}

}  // namespace

std::vector<pid_t> ChildrenOf(pid_t parent) {
  std::vector<pid_t> out;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return out;
  while (const dirent* e = readdir(proc)) {
    if (e->d_name[0] < '1' || e->d_name[0] > '9') continue;
    if (ParentOf(e->d_name) == parent) out.push_back(static_cast<pid_t>(std::atoi(e->d_name)));
  }
  closedir(proc);
  return out;
}

BoxWatch::BoxWatch() : before_(ChildrenOf(getpid())), thread_([this] { Run(); }) {
  // The box's process is forked next. A fork while the new thread is still
  // starting can copy a lock it holds (the sanitizers' allocator, say), and
  // the box's process would wait on it for ever: wait until it is waiting.
  std::unique_lock<std::mutex> lock(mutex_);
  started_.wait(lock, [this] { return running_; });
}

BoxWatch::~BoxWatch() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void BoxWatch::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  running_ = true;
  started_.notify_one();
  while (!wake_.wait_for(lock, kPoll, [this] { return stop_; })) {
    if (!CloseSignalled()) continue;
    // Killed outright: a fork of ours has our handlers, which would only
    // note the signal. Again on every pass, in case the box's process was
    // not started yet.
    for (pid_t child : ChildrenOf(getpid()))
      if (std::find(before_.begin(), before_.end(), child) == before_.end()) kill(child, SIGKILL);
  }
}

}  // namespace tilkana
