// SPDX-License-Identifier: MIT
// The form's waits: the waiting convention on the form's platform.
#include "base/wait.h"

#include "game/form.h"

namespace tilkana {

void TForm1::WaitSince(uint32_t start, uint32_t length, bool sleep) {
  tilkana::WaitSince(P, start, length, sleep);
}

void TForm1::WaitMs(uint32_t ms) { WaitSince(P.clock.GetTickCount(), ms); }

}  // namespace tilkana
