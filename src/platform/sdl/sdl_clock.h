// SPDX-License-Identifier: MIT
// The millisecond tick counter and sleeping, from SDL.
#pragma once

#include "platform/clock.h"

namespace tilkana {

class SdlClock : public Clock {
 public:
  uint32_t GetTickCount() override;
  void Sleep(uint32_t ms) override;
  int64_t CalendarTime() override;
};

}  // namespace tilkana
