// The game's own hot paths, driven on the fake platform: one play frame at
// each level, setting up a question (glyph cold and cached), and a whole
// level-3 round against the virtual clock.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/form.h"
#include "app/run.h"
#include "gfx/bitmaps.h"
#include "gfx/draw.h"
#include "platform/fake/fake_platform.h"

namespace tilkana {
namespace {

namespace fs = std::filesystem;

// A text renderer that can be swapped for a fresh one: the only way to empty
// the glyph cache from outside.
class ResettableText : public TextRenderer {
 public:
  void TextOut(Bitmap& dst, int x, int y, std::string_view sjis) override {
    inner_->TextOut(dst, x, y, sjis);
  }
  void Reset() {
    auto fresh = MakeFontTextRenderer();  // before the old one goes: SDL_ttf stays up
    inner_ = std::move(fresh);
  }

 private:
  std::unique_ptr<TextRenderer> inner_ = MakeFontTextRenderer();
};

// One game in a temp folder with the build's data linked in.
class BenchGame {
 public:
  BenchGame() {
    std::string tmpl = (fs::temp_directory_path() / "tilkana-bench-XXXXXX").string();
    dir_ = mkdtemp(tmpl.data());
    for (const char* sub : {"lc", "snd", "mus", "data"})
      fs::create_directory_symlink(fs::path(TILKANA_DATA_DIR) / sub, dir_ / sub);
    fake = std::make_unique<FakePlatform>(dir_.string() + "/");
    platform = std::make_unique<Platform>(Platform{*fake, *fake, *fake, *fake, *fake, *fake,
                                                   *fake, text});
    form = std::make_unique<TForm1>(*platform);
  }
  ~BenchGame() {
    if (form->SaveLoaded) form->FormDestroy();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  void Frame() {
    fake->ProcessMessages();
    bool done = true;
    if (form->IdleHooked) form->AppIdle(done);
  }
  void Press(VKey key) {
    fake->Hold(key);
    Frame();
    fake->Release(key);
    Frame();
  }
  // Create event and the logo frame; the title menu is up after this.
  bool Boot(int level) {
    CreateForm(*form);
    if (!form->IdleHooked) return false;
    Frame();
    if (level == 3) {
      form->ExtraOpen = 1;
      form->TitleDraw();
    }
    while (form->MenuPos != level) Press(VKey::Down);
    return form->Scene == 1;
  }
  // Confirm on the level: the opening runs and the first question is up.
  bool Start() {
    Press(VKey::Z);
    return form->Scene == 3;
  }
  // Boots and starts a round at `level`; on failure marks the benchmark skipped.
  bool Playing(benchmark::State& state, int level) {
    if (Boot(level) && Start()) return true;
    state.SkipWithError("the round did not start");
    return false;
  }
  void AnswerRight() {
    while (form->MenuPos != form->AnswerPos) Press(VKey::Down);
    Press(VKey::Z);
  }

  ResettableText text;
  std::unique_ptr<FakePlatform> fake;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<TForm1> form;

 private:
  fs::path dir_;
};

void BM_MainDraw(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  BenchGame g;
  if (!g.Playing(state, level)) return;
  const uint32_t now = g.fake->now;
  for (auto _ : state) {
    g.form->MainDraw();
    benchmark::DoNotOptimize(BackBuffer.Row(0));
    benchmark::ClobberMemory();
  }
  if (g.fake->now != now || g.form->Scene != 3) state.SkipWithError("the clock moved");
  state.counters["tiles"] = g.form->TileCount;
}
BENCHMARK(BM_MainDraw)->ArgName("level")->DenseRange(0, 3);

// MainDraw's steps one by one, the same calls on the same bitmaps, to show
// where a play frame's time goes.
enum Part { kBase, kTiles, kPanel, kCandidates, kCursor, kNumbers };

void BM_MainDrawPart(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const auto part = static_cast<Part>(state.range(1));
  BenchGame g;
  if (!g.Playing(state, level)) return;
  TForm1& f = *g.form;
  const int s = static_cast<int>(std::sqrt(static_cast<double>(f.TileCount)));
  const int e = 360 / s;
  for (auto _ : state) {
    switch (part) {
      case kBase:  // the play base around the panel
        BitBlt(BackBuffer, 0, 0, 640, 25, PlayBase, 0, 0);
        BitBlt(BackBuffer, 0, 25, 25, 360, PlayBase, 0, 25);
        BitBlt(BackBuffer, 385, 25, 255, 360, PlayBase, 385, 25);
        BitBlt(BackBuffer, 0, 385, 640, 95, PlayBase, 0, 385);
        break;
      case kPanel:  // the composed panel, as every frame copies it
        BitBlt(BackBuffer, 25, 25, 360, 360, MojiCanvas, 0, 0);
        break;
      case kTiles:  // composing the panel, only when tiles have moved
        for (int i = 0; i < f.TileCount; ++i) {
          const int c = f.TilePos[i];
          BitBlt(BackBuffer, 25 + e * (c % s), 25 + e * (c / s), e, e, MojiCanvas, e * (i % s),
                 e * (i / s));
        }
        break;
      case kCandidates:
        for (int j = 0; j < 4; ++j)
          f.P.text.TextOut(BackBuffer, 420, 25 + 80 * j, f.ToiTable[f.ToiIndex].Moji[j]);
        break;
      case kCursor:
        DrawKeyed(BackBuffer, SpriteOnBlack, SpriteOnWhite, 420, 25 + 80 * f.MenuPos, 60, 60, 0,
                  0);
        break;
      case kNumbers:
        DrawDigits(BackBuffer, PartsSheet, f.Score, 6, 100, 420);
        DrawDigits(BackBuffer, PartsSheet, f.Stage, 2, 430, 420);
        DrawDigits(BackBuffer, PartsSheet, f.TimeLeft, 2, 290, 420);
        break;
    }
    benchmark::DoNotOptimize(BackBuffer.Row(0));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MainDrawPart)
    ->ArgNames({"level", "part"})
    ->ArgsProduct({{0, 3}, {kBase, kTiles, kPanel, kCandidates, kCursor, kNumbers}});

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
    for (int i = 0; i < f.ToiCount; ++i) f.ToiTable[i].Used = 0;
    state.ResumeTiming();
    f.ToiCreate();
    benchmark::DoNotOptimize(MojiCanvas.Row(0));
    benchmark::ClobberMemory();
  }
  state.counters["tiles"] = f.TileCount;
}
BENCHMARK(BM_ToiCreateFirstDraw)->ArgName("level")->DenseRange(0, 3)->Iterations(40);

// The same with every glyph already cached. One round's worth of records
// (the first 25) take part, so that all their characters fit the cache.
void BM_ToiCreateCached(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  BenchGame g;
  if (!g.Playing(state, level)) return;
  TForm1& f = *g.form;
  for (int i = 0; i < f.ToiCount; ++i) f.ToiTable[i].Used = i < 25 ? 0 : 1;
  Bitmap scratch(360, 360);
  scratch.canvas = MojiCanvas.canvas;
  for (int i = 0; i < 25; ++i)
    for (const std::string& moji : f.ToiTable[i].Moji) g.text.TextOut(scratch, 0, 0, moji);
  for (auto _ : state) {
    f.ToiCreate();
    f.ToiTable[f.ToiIndex].Used = 0;
    benchmark::DoNotOptimize(MojiCanvas.Row(0));
    benchmark::ClobberMemory();
  }
  state.counters["tiles"] = f.TileCount;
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
    while (g->form->Scene == 3) g->AnswerRight();
    state.PauseTiming();
    const auto wallEnd = std::chrono::steady_clock::now();
    virtualMs += g->fake->now - start;
    wallMs += std::chrono::duration<double, std::milli>(wallEnd - wallStart).count();
    if (g->form->Stage != 26) state.SkipWithError("the round was not cleared");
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
