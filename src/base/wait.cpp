// SPDX-License-Identifier: MIT
#include "base/wait.h"

namespace tilkana {

// Pumps window messages until the step's time is up; an overdue step returns without pumping.
void WaitSince(Platform& p, uint32_t start, uint32_t length, bool sleep) {
  while (TicksSince(p.clock.GetTickCount(), start) < length) {
    p.window.ProcessMessages();
    if (sleep) p.clock.Sleep(5);
  }
}

}  // namespace tilkana
