// SPDX-License-Identifier: MIT
#include "app/wait.h"

#include "app/form.h"

namespace tilkana {

void WaitSince(Platform& p, uint32_t start, uint32_t length, bool sleep) {
  while (TicksSince(p.clock.GetTickCount(), start) < length) {
    p.window.ProcessMessages();
    if (sleep) p.clock.Sleep(5);
  }
}

void TForm1::WaitSince(uint32_t start, uint32_t length, bool sleep) {
  tilkana::WaitSince(P, start, length, sleep);
}

void TForm1::WaitMs(uint32_t ms) { WaitSince(P.clock.GetTickCount(), ms); }

}  // namespace tilkana
