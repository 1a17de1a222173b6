// SPDX-License-Identifier: MIT
// A close-asking signal ends the process that draws a system box, and only
// that one. In a process of its own: the signal cannot be taken back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "platform/sdl/box_watch.h"
#include "platform/sdl/sdl_signals.h"

namespace tilkana {
namespace {

// A child that waits like a box nobody answers, for 5 s at most.
pid_t Sleeper() {
  const pid_t p = fork();
  if (p == 0) {
    execlp("sleep", "sleep", "5", static_cast<char*>(nullptr));
    _exit(127);
  }
  return p;
}

bool Running(pid_t p) {
  int status;
  return waitpid(p, &status, WNOHANG) == 0;
}

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "%s\n", what);
    _exit(1);
  }
}

TEST(BoxWatchDeathTest, ASignalKillsTheBoxProcessButNoOlderChild) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        InstallSignalHandlers();
        const pid_t older = Sleeper();
        {
          BoxWatch watch;
          const pid_t box = Sleeper();
          usleep(200 * 1000);
          Check(Running(box), "the box ended without a signal");
          raise(SIGTERM);
          int status = 0;
          Check(waitpid(box, &status, 0) == box && WIFSIGNALED(status) &&
                    WTERMSIG(status) == SIGKILL,
                "the box's process was not killed");
        }
        Check(Running(older), "a child from before the box was killed");
        kill(older, SIGKILL);
        _exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tilkana
