// SPDX-License-Identifier: MIT
// A real SDL video session on the dummy driver, whose window surface can be
// read back: the tests of the SDL face share it.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "platform/sdl/sdl_window.h"

namespace tilkana {

class SdlVideoSession : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_Quit(); }

  static uint32_t Shown(SdlWindow& w, int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(w.Handle());
    uint32_t argb = 0;
    SDL_ConvertPixels(1, 1, s->format->format,
                      static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4, s->pitch,
                      SDL_PIXELFORMAT_ARGB8888, &argb, 4);
    return argb | 0xFF000000u;
  }
};

}  // namespace tilkana
