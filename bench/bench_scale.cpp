// SPDX-License-Identifier: MIT
// The real present through the SDL window (SDL's dummy video driver, whose
// surface is plain memory like X11's shared one): a changed frame at each
// window scale, the worst change (the last pixel of every row), an unchanged
// frame, and every frame a played round presents. Beside them the least any
// present at 3× can cost: filling the 3× surface once.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench_game_fixture.h"
#include "platform/sdl/sdl_window.h"

namespace tilkana {
namespace {

// Two frames: differing in every pixel, in the last pixel of every row only,
// or in a 96 pixels wide band of `rows` rows from row 125 (the options
// screen's value, the play panel's 360 rows), as the game's frames change.
enum class Change { All, LastPixel, Band };
struct Frames {
  Frames(Change change, int rows = 0) : a(640, 480), b(640, 480) {
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const uint32_t c = 0xFF000000u | static_cast<uint32_t>(x * 7 + y * 13) * 2654435761u >> 8;
        const bool differs = change == Change::All ||
                             (change == Change::LastPixel && x == 639) ||
                             (change == Change::Band && y >= 125 && y < 125 + rows && x >= 340 &&
                              x < 436);
        a.SetPixel(x, y, c);
        b.SetPixel(x, y, differs ? c ^ 0x00FFFFFFu : c);
      }
  }
  Bitmap a, b;
};

class Video {
 public:
  Video() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ok = SDL_Init(SDL_INIT_VIDEO) == 0;
  }
  ~Video() { SDL_Quit(); }
  bool ok;
};

void Present(benchmark::State& state, int scale, Frames frames, bool same = false) {
  Video video;
  if (!video.ok) return state.SkipWithError(SDL_GetError());
  SdlWindow window;
  window.SetScale(scale);
  window.Repaint(frames.a);
  window.Repaint(frames.b);
  bool flip = false;
  for (auto _ : state) {
    window.Repaint(same || flip ? frames.b : frames.a);
    flip = !flip;
    benchmark::ClobberMemory();
  }
  state.counters["scale"] = scale;
}

void WindowPresent(benchmark::State& state) {
  Present(state, static_cast<int>(state.range(0)), Frames(Change::All));
}
BENCHMARK(WindowPresent)->ArgName("scale")->DenseRange(1, 4);

void WindowPresentBand(benchmark::State& state) {
  Present(state, static_cast<int>(state.range(0)),
          Frames(Change::Band, static_cast<int>(state.range(1))));
}
BENCHMARK(WindowPresentBand)->ArgNames({"scale", "rows"})->ArgsProduct({{1, 3}, {32, 360}});

void WindowPresentLastPixel(benchmark::State& state) {
  Present(state, 1, Frames(Change::LastPixel));
}
BENCHMARK(WindowPresentLastPixel);

void WindowPresentSame(benchmark::State& state) { Present(state, 1, Frames(Change::All), true); }
BENCHMARK(WindowPresentSame);

// A full screen's present, the presenter alone on a plain surface: the
// smooth fill of a handheld's 1280×800 (1066×800 blended from the 2×
// enlargement), every pixel changed.
void ScreenPresent(benchmark::State& state, int w, int h, PictureFill fill) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) return state.SkipWithError(SDL_GetError());
  {
    Frames frames(Change::All);
    Presenter presenter;
    presenter.Draw(frames.a, s, 1 << 16, fill);
    bool flip = false;
    for (auto _ : state) {
      presenter.Draw(flip ? frames.a : frames.b, s, 1 << 16, fill);
      flip = !flip;
      benchmark::ClobberMemory();
    }
  }
  SDL_FreeSurface(s);
}
BENCHMARK_CAPTURE(ScreenPresent, smooth_1280x800, 1280, 800, PictureFill::Auto);

// SDL's own bilinear stretch of the whole picture to 1066×800: plain
// bilinear, softer than ours, and the least a smooth enlargement costs.
void SdlLinearStretch(benchmark::State& state) {
  Frames frames(Change::All);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, 1280, 800, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* a = SDL_CreateRGBSurfaceWithFormatFrom(frames.a.Row(0), 640, 480, 32, 640 * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* b = SDL_CreateRGBSurfaceWithFormatFrom(frames.b.Row(0), 640, 480, 32, 640 * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (dst == nullptr || a == nullptr || b == nullptr) return state.SkipWithError(SDL_GetError());
  SDL_Rect to{107, 0, 1066, 800};
  bool flip = false;
  for (auto _ : state) {
    if (SDL_SoftStretchLinear(flip ? a : b, nullptr, dst, &to) != 0)
      return state.SkipWithError(SDL_GetError());
    flip = !flip;
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
  SDL_FreeSurface(dst);
}
BENCHMARK(SdlLinearStretch);

// Writing every byte of a 1920×1440 surface once, the floor under any 3×
// present of a wholly changed frame.
void FillSurface3x(benchmark::State& state) {
  std::vector<uint32_t> surface(size_t{1920} * 1440);
  int k = 0;
  for (auto _ : state) {
    std::memset(surface.data(), ++k & 0xFF, surface.size() * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(FillSurface3x);

// A level-0 round as a player plays it, from the logo to the clear: every
// question waited on for 5.5 s (a tile snaps, the clock ticks) and
// then answered right. Only the window's presents of the game's frames are
// timed.
void WindowPresentRound(benchmark::State& state) {
  Video video;
  if (!video.ok) return state.SkipWithError(SDL_GetError());
  SdlWindow window;
  window.SetScale(static_cast<int>(state.range(0)));
  double frames = 0;
  for (auto _ : state) {
    bench::BenchGame g;
    double seconds = 0;
    g.fake->onRepaint = [&](FakePlatform&, const Bitmap& shown) {
      const auto start = std::chrono::steady_clock::now();
      window.Repaint(shown);
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      ++frames;
    };
    if (!g.Boot(0) || !g.Start()) return state.SkipWithError("the round did not start");
    while (g.form->Scene == SceneId::Play) {
      const int stage = g.form->Round.Stage;
      const uint32_t asked = g.fake->now;
      while (g.form->Scene == SceneId::Play && g.form->Round.Stage == stage && g.fake->now - asked < 5500)
        g.Frame();
      if (g.form->Scene == SceneId::Play && g.form->Round.Stage == stage) g.AnswerRight();
    }
    if (g.form->Round.Stage != 26) return state.SkipWithError("the round was not cleared");
    state.SetIterationTime(seconds);
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(WindowPresentRound)->ArgName("scale")->Arg(1)->Arg(3)->UseManualTime()->Iterations(3);


}  // namespace
}  // namespace tilkana
