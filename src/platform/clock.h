// SPDX-License-Identifier: MIT
// Millisecond tick counter and sleeping.
#pragma once

#include <cstdint>

namespace tilkana {

class Clock {
 public:
  virtual ~Clock() = default;
  // Unsigned 32-bit milliseconds from a monotonic clock; wraps after ~49.7 days.
  virtual uint32_t GetTickCount() = 0;
  virtual void Sleep(uint32_t ms) = 0;
  // Calendar time in seconds, for seeding the game's random generator.
  virtual int64_t CalendarTime() = 0;
};

// Milliseconds from `since` to `now`, correct across the counter's wrap.
inline uint32_t TicksSince(uint32_t now, uint32_t since) { return now - since; }
// True when `now` is strictly past `mark`, correct across the wrap.
inline bool TickPast(uint32_t now, uint32_t mark) {
  return static_cast<int32_t>(now - mark) > 0;
}

}  // namespace tilkana
