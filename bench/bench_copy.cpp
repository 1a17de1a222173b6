// SPDX-License-Identifier: MIT
// Rectangle copies: the two baselines (a raw memcpy of one frame, a frame
// copied through the layer's BitBlt) and the keyed sprite draw against SDL's
// own colour-keyed blit of the same rectangle.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gfx/draw.h"
#include "platform/bitmap.h"
#include "platform/sdl/image_file.h"

namespace tilkana {
namespace {

constexpr size_t kFrameBytes = 640 * 480 * 4;
const std::string kSpriteFile = std::string(TILKANA_DATA_DIR) + "lc/mo01.lc";
const std::string kBackFile = std::string(TILKANA_DATA_DIR) + "lc/mo03.lc";

void BM_Memcpy(benchmark::State& state) {
  std::vector<uint8_t> from(kFrameBytes, 0x5A), to(kFrameBytes, 0);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kFrameBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFrameBytes);
}
BENCHMARK(BM_Memcpy);

// How far the destination's pixels lie past the source's, modulo a page.
// Bitmaps keep their pixels on page boundaries, so this is 0 for every pair
// (allocated anyhow, glibc's copy ran up to ten times slower at 1 to 31).
int PageDistance(const Bitmap& dst, const Bitmap& src) {
  const auto d = reinterpret_cast<uintptr_t>(dst.Pixels().data());
  const auto s = reinterpret_cast<uintptr_t>(src.Pixels().data());
  return static_cast<int>((d - s) & 4095u);
}

// Full-frame BitBlt between two 640×480 bitmaps made in a row, as the game
// makes its own: the baseline the other figures are measured against.
void FrameCopy(benchmark::State& state) {
  std::free(std::malloc(4u << 20));  // as after any big free: frames now come from the heap
  Bitmap from(640, 480), to(640, 480);
  for (auto _ : state) {
    BitBlt(to, 0, 0, 640, 480, from, 0, 0);
    benchmark::DoNotOptimize(to.Row(0));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFrameBytes);
  state.counters["page_distance"] = PageDistance(to, from);
}
BENCHMARK(FrameCopy)->Name("FrameCopy/clear");

// The two sprite cells timed: the menu cursor and the answer mark, each at
// the place the game draws it.
struct Cell {
  int sx, sy, w, h, x, y;
};
constexpr Cell kCursor{0, 60, 80, 32, 280, 260};
constexpr Cell kMark{0, 92, 60, 60, 420, 25};

void DrawKeyedCell(benchmark::State& state, Cell c) {
  Bitmap onBlack, onWhite;
  SdlImageFiles files;
  LoadKeyedSprite(files, onBlack, onWhite, kSpriteFile);
  Bitmap dst = LoadBitmapFile(kBackFile);
  dst.SetSize(640, 480);
  for (auto _ : state) {
    DrawKeyed(dst, onBlack, onWhite, c.x, c.y, c.w, c.h, c.sx, c.sy);
    benchmark::DoNotOptimize(dst.Row(c.y));
    benchmark::ClobberMemory();
  }
}
BENCHMARK_CAPTURE(DrawKeyedCell, cursor, kCursor);
BENCHMARK_CAPTURE(DrawKeyedCell, mark, kMark);

struct SurfaceFreer {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFreer>;

SurfacePtr LoadArgb(const std::string& path) {
  SurfacePtr loaded(SDL_LoadBMP(path.c_str()));
  if (!loaded) return nullptr;
  return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// SDL's own keyed copy at its fastest: the same sprite sheet as ARGB8888
// with the green keyed out and run-length encoded (SDL then copies runs of
// visible pixels and skips the keyed ones), no blending (the sheet is
// opaque, so blending would only add work that DrawKeyed does not do).
void SdlKeyedCell(benchmark::State& state, Cell c) {
  SurfacePtr sprite = LoadArgb(kSpriteFile);
  SurfacePtr dst = LoadArgb(kBackFile);
  if (!sprite || !dst) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SurfacePtr screen(SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_BlitSurface(dst.get(), nullptr, screen.get(), nullptr);
  SDL_SetSurfaceBlendMode(sprite.get(), SDL_BLENDMODE_NONE);
  SDL_SetColorKey(sprite.get(), SDL_TRUE, kKeyGreen);
  SDL_SetSurfaceRLE(sprite.get(), 1);
  {  // the encoding is made at the first blit: not timed
    SDL_Rect from{c.sx, c.sy, c.w, c.h};
    SDL_Rect to{c.x, c.y, c.w, c.h};
    SDL_BlitSurface(sprite.get(), &from, screen.get(), &to);
  }
  for (auto _ : state) {
    SDL_Rect from{c.sx, c.sy, c.w, c.h};
    SDL_Rect to{c.x, c.y, c.w, c.h};
    SDL_BlitSurface(sprite.get(), &from, screen.get(), &to);
    benchmark::DoNotOptimize(screen->pixels);
    benchmark::ClobberMemory();
  }
}
BENCHMARK_CAPTURE(SdlKeyedCell, cursor, kCursor);
BENCHMARK_CAPTURE(SdlKeyedCell, mark, kMark);

}  // namespace
}  // namespace tilkana
