// SPDX-License-Identifier: MIT
// The form's waits: the waiting convention on the form's platform.
#include "base/wait.h"

#include "base/form.h"

namespace tilkana {

void TForm1::WaitSince(uint32_t start, uint32_t length, bool sleep) {
  tilkana::WaitSince(P, start, length, sleep);
}

void TForm1::WaitMs(uint32_t ms) { WaitSince(P.clock.GetTickCount(), ms); }

void TForm1::WaitOrConfirm(uint32_t length, bool sleep) {
  const uint32_t start = P.clock.GetTickCount();
  // The press that led here may still be held: only a new one counts.
  bool released = false;
  while (TicksSince(P.clock.GetTickCount(), start) < length) {
    P.window.ProcessMessages();
    const bool held = ConfirmHeld();
    if (held && released) {
      Menu.KeyLatch = 1;  // the next screen does not take it for its own
      return;
    }
    released = released || !held;
    if (sleep) P.clock.Sleep(5);
  }
}

}  // namespace tilkana
