// SPDX-License-Identifier: MIT
// The real present path: a changed 640×480 picture through SdlWindow into
// a real window surface (SDL's dummy video driver, so no X server is timed),
// alone and after the game's own copy of the back buffer into the image;
// and the presenter alone on a plain surface, no window at all, at 1× and 3×.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>

#include "platform/bitmap.h"
#include "platform/sdl/image_file.h"
#include "platform/sdl/presenter.h"
#include "platform/sdl/sdl_window.h"

namespace tilkana {
namespace {

const std::string kBackFile = std::string(TILKANA_DATA_DIR) + "lc/mo03.lc";

void SdlPresent(benchmark::State& state, bool withGameCopy) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  unsetenv("SDL_VIDEO_DUMMY_SAVE_FRAMES");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  {
    SdlWindow window;
    Bitmap back = LoadBitmapFile(kBackFile);
    back.SetSize(640, 480);
    Bitmap image(640, 480);
    int k = 0;
    for (auto _ : state) {
      ++k;
      back.SetPixel(k % 640, 0, 0xFF000000u | static_cast<uint32_t>(k));  // a changed frame
      if (withGameCopy) {
        BitBlt(image, 0, 0, 640, 480, back, 0, 0);
        window.Repaint(image);
      } else {
        window.Repaint(back);
      }
      benchmark::ClobberMemory();
    }
    SDL_Surface* s = SDL_GetWindowSurface(window.Handle());
    state.counters["surface_format"] = s != nullptr ? static_cast<double>(s->format->format) : 0;
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK_CAPTURE(SdlPresent, window, false);
BENCHMARK_CAPTURE(SdlPresent, game_copy_and_window, true);

// What the window adds to the presenter is SDL's own update of the window.
void PresenterOnSurface(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 640 * n, 480 * n, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) return state.SkipWithError(SDL_GetError());
  {
    Bitmap back = LoadBitmapFile(kBackFile);
    back.SetSize(640, 480);
    Presenter presenter;
    int k = 0;
    for (auto _ : state) {
      ++k;
      back.SetPixel(k % 640, 0, 0xFF000000u | static_cast<uint32_t>(k));  // a changed frame
      presenter.Draw(back, s, n);
      benchmark::ClobberMemory();
    }
  }
  SDL_FreeSurface(s);
}
BENCHMARK(PresenterOnSurface)->ArgName("scale")->Arg(1)->Arg(3);

}  // namespace
}  // namespace tilkana
