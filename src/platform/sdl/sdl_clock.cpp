// SPDX-License-Identifier: MIT
// SDL's monotonic milliseconds, cut to 32 bits so they wrap like the game expects.
#include "platform/sdl/sdl_clock.h"

#include <SDL.h>

#include <ctime>

namespace tilkana {

uint32_t SdlClock::GetTickCount() { return static_cast<uint32_t>(SDL_GetTicks64()); }

void SdlClock::Sleep(uint32_t ms) { SDL_Delay(ms); }

int64_t SdlClock::CalendarTime() { return static_cast<int64_t>(std::time(nullptr)); }

}  // namespace tilkana
