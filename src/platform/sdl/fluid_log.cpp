// SPDX-License-Identifier: MIT
// A damaged tune once made FluidSynth log the same line millions of times;
// whatever it has to say, a handful of lines say it.
#include "platform/sdl/fluid_log.h"

#include <fluidsynth.h>

#include <atomic>
#include <cstdio>

namespace tilkana {

namespace {

constexpr int kShown = 10;
std::atomic<int> logged{0};

void Log(int level, const char* message, void*) {
  const int n = logged.fetch_add(1);
  if (n < kShown) {
    std::fprintf(stderr, "tilkana: fluidsynth %s: %s\n", level <= FLUID_ERR ? "error" : "warning",
                 message);
  } else if (n == kShown) {
    std::fputs("tilkana: fluidsynth keeps reporting; its further messages are dropped\n", stderr);
  }
}

void Drop(int, const char*, void*) {}

}  // namespace

void ThrottleFluidSynthLog() {
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN})
    fluid_set_log_function(level, &Log, nullptr);
  for (int level : {FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, &Drop, nullptr);
}

}  // namespace tilkana
