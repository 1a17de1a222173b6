// SPDX-License-Identifier: MIT
// The game's own hot paths, driven on the fake platform: play frames at
// each level (nothing moved, two tiles moved, an answer step, the whole
// screen), setting up a question (glyph cold and cached), and a whole
// level-3 round against the virtual clock.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "app/run.h"
#include "game/form.h"
#include "bench_game_fixture.h"
#include "gfx/bitmaps.h"
#include "gfx/draw.h"
#include "platform/fake/fake_platform.h"
#include "round/play_screen.h"

namespace tilkana {
namespace {

using bench::BenchGame;

// A play frame where nothing moved: no tick, no key, no snap.
void BM_MainDraw(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  BenchGame g;
  if (!g.Playing(state, level)) return;
  const uint32_t now = g.fake->now;
  g.form->MainDraw();
  // Touching the back buffer here would make every frame a whole one.
  for (auto _ : state) {
    g.form->MainDraw();
    benchmark::ClobberMemory();
  }
  if (g.fake->now != now || g.form->Scene != SceneId::Play) state.SkipWithError("the clock moved");
  state.counters["tiles"] = g.form->Round.TileCount;
}
BENCHMARK(BM_MainDraw)->ArgName("level")->DenseRange(0, 3);

// The k-th pair of tiles trades cells.
void TradeTwoCells(TForm1& f, int k) {
  const int a = k % f.Round.TileCount, b = (k * 7 + 3) % f.Round.TileCount;
  std::swap(f.Round.TilePos[a], f.Round.TilePos[b]);
}

// Two tiles trade cells before every frame, as at each snap and in every
// step of the answer animation.
void BM_MainDrawMoving(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  BenchGame g;
  if (!g.Playing(state, level)) return;
  TForm1& f = *g.form;
  g.form->MainDraw();
  int k = 0;
  for (auto _ : state) {
    TradeTwoCells(f, k++);
    f.MainDraw();
    benchmark::ClobberMemory();
  }
  if (f.Scene != SceneId::Play) state.SkipWithError("the round ended");
}
BENCHMARK(BM_MainDrawMoving)->ArgName("level")->DenseRange(0, 3);

// One step of the answer animation as Kaitou draws it: a tile goes home,
// the play frame, and the answer's mark over the cursor.
void BM_AnswerStep(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  BenchGame g;
  if (!g.Playing(state, level)) return;
  TForm1& f = *g.form;
  int k = 0;
  for (auto _ : state) {
    TradeTwoCells(f, k++);
    f.MainDraw();
    f.Screen->DrawOverCursor(BackBuffer, f.PlayFrame(), 0, 92);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_AnswerStep)->ArgName("level")->DenseRange(0, 3);

// The whole play screen: the back buffer was drawn by someone else since
// (a new question, the first frame after the opening).
void BM_MainDrawWhole(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  BenchGame g;
  if (!g.Playing(state, level)) return;
  for (auto _ : state) {
    BackBuffer.SetPixel(639, 479, kBlack);
    g.form->MainDraw();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MainDrawWhole)->ArgName("level")->DenseRange(0, 3);

// Full-frame copies with the game's own bitmaps where its allocator put
// them: Present (back buffer to the image, every frame) and the play base
// to the back buffer (the round's opening and endings).
void GameCopy(benchmark::State& state, bool present) {
  BenchGame g;
  if (!g.Playing(state, 0)) return;
  Bitmap& to = present ? g.form->Image1.Picture : BackBuffer;
  const Bitmap& from = present ? BackBuffer : PlayBase;
  for (auto _ : state) {
    BitBlt(to, 0, 0, 640, 480, from, 0, 0);
    benchmark::DoNotOptimize(to.Row(0));
    benchmark::ClobberMemory();
  }
  const auto d = reinterpret_cast<uintptr_t>(to.Pixels().data());
  const auto s = reinterpret_cast<uintptr_t>(from.Pixels().data());
  state.counters["page_distance"] = static_cast<double>((d - s) & 4095u);
}
BENCHMARK_CAPTURE(GameCopy, present, true);
BENCHMARK_CAPTURE(GameCopy, play_base, false);

// Every question of the level is new to the glyph cache: a fresh renderer
// each time, its font already opened by one unrelated character, so what is
// timed is the first rasterising of the question's kanji at 263 points.
void BM_ToiCreateFirstDraw(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  BenchGame g;
  if (!g.Playing(state, level)) return;
  TForm1& f = *g.form;
  Bitmap scratch(360, 360);
  scratch.canvas = MojiCanvas.canvas;
  for (auto _ : state) {
    state.PauseTiming();
    g.text.Reset();
    g.text.TextOut(scratch, 0, 0, "A");
    for (int i = 0; i < f.Round.ToiCount; ++i) f.Round.ToiTable[i].Used = 0;
    state.ResumeTiming();
    f.ToiCreate();
    benchmark::DoNotOptimize(MojiCanvas.Row(0));
    benchmark::ClobberMemory();
  }
  state.counters["tiles"] = f.Round.TileCount;
}
BENCHMARK(BM_ToiCreateFirstDraw)->ArgName("level")->DenseRange(0, 3)->Iterations(40);

// The same with every glyph already cached. One round's worth of records
// (the first 25) take part, so that all their characters fit the cache.
void BM_ToiCreateCached(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  BenchGame g;
  if (!g.Playing(state, level)) return;
  TForm1& f = *g.form;
  for (int i = 0; i < f.Round.ToiCount; ++i) f.Round.ToiTable[i].Used = i < 25 ? 0 : 1;
  Bitmap scratch(360, 360);
  scratch.canvas = MojiCanvas.canvas;
  for (int i = 0; i < 25; ++i)
    for (const std::string& moji : f.Round.ToiTable[i].Moji) g.text.TextOut(scratch, 0, 0, moji);
  for (auto _ : state) {
    f.ToiCreate();
    f.Round.ToiTable[f.Round.ToiIndex].Used = 0;
    benchmark::DoNotOptimize(MojiCanvas.Row(0));
    benchmark::ClobberMemory();
  }
  state.counters["tiles"] = f.Round.TileCount;
}
BENCHMARK(BM_ToiCreateCached)->ArgName("level")->DenseRange(0, 3);

// A whole level-3 round, every question answered right at once, from the
// Confirm on the title menu to name entry. Each round starts with an empty
// glyph cache, as a fresh program would.
void BM_RoundLevel3(benchmark::State& state) {
  double virtualMs = 0, wallMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<BenchGame>();
    if (!g->Boot(3)) {
      state.SkipWithError("no title menu");
      return;
    }
    const uint32_t start = g->fake->now;
    const auto wallStart = std::chrono::steady_clock::now();
    state.ResumeTiming();
    if (!g->Start()) {
      state.SkipWithError("the round did not start");
      return;
    }
    while (g->form->Scene == SceneId::Play) g->AnswerRight();
    state.PauseTiming();
    const auto wallEnd = std::chrono::steady_clock::now();
    virtualMs += g->fake->now - start;
    wallMs += std::chrono::duration<double, std::milli>(wallEnd - wallStart).count();
    if (g->form->Round.Stage != 26) state.SkipWithError("the round was not cleared");
    g.reset();
    state.ResumeTiming();
  }
  state.counters["virtual_ms"] = benchmark::Counter(virtualMs, benchmark::Counter::kAvgIterations);
  state.counters["wall_ms"] = benchmark::Counter(wallMs, benchmark::Counter::kAvgIterations);
  state.counters["speedup"] = wallMs > 0 ? virtualMs / wallMs : 0;
}
BENCHMARK(BM_RoundLevel3)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tilkana
