// SPDX-License-Identifier: MIT
// A candidate character drawn with the 45-point font once its mask is cached:
// what every play frame does four times.
#include <benchmark/benchmark.h>

#include "platform/bitmap.h"
#include "platform/sdl/text_renderer.h"

namespace tilkana {
namespace {

void BM_TextOutCached45(benchmark::State& state) {
  auto text = std::make_unique<FontTextRenderer>();
  Bitmap dst(640, 480);
  dst.canvas.font = {"ＭＳ ゴシック", 45, kBlack};
  dst.canvas.brush.style = BrushStyle::Clear;
  text->TextOut(dst, 420, 25, "\x8a\xbf");  // rasterise once, then only blends
  for (auto _ : state) {
    text->TextOut(dst, 420, 25, "\x8a\xbf");
    benchmark::DoNotOptimize(dst.Row(25));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TextOutCached45);

}  // namespace
}  // namespace tilkana
