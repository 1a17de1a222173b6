// SPDX-License-Identifier: MIT
// The review after a round: its first frame as a player meets it (the
// kanji table read, every glyph drawn for the first time) and a frame
// after an arrow, against the title's frame drawn and presented.
#include <benchmark/benchmark.h>

#include "game/form.h"
#include "bench_game_fixture.h"
#include "dictionary/kanji_dictionary.h"
#include "gfx/bitmaps.h"

namespace tilkana {
namespace {

using bench::BenchGame;

// A whole round's log from the level's own records, every third a miss and
// the last lost to the clock.
void FillLog(TForm1& f) {
  f.Log = RoundLog{};
  for (int q = 0; q < 25; ++q) {
    AskedQuestion a;
    a.candidates = f.Round.ToiTable[q].Moji;
    a.answer = q % 4;
    a.picked = q == 24 ? -1 : q % 3 == 0 ? (a.answer + 1) % 4 : a.answer;
    f.Log.asked.push_back(a);
  }
  f.Log.stage = 25;
  f.Log.finalScore = 12340;
}

// The title's frame: TitleDraw and the present, what every return to the
// title costs; the baseline of the review's frames.
void BM_TitleFrame(benchmark::State& state) {
  BenchGame g;
  if (!g.Boot(0)) {
    state.SkipWithError("no title");
    return;
  }
  for (auto _ : state) {
    g.form->TitleDraw();
    BitBlt(g.form->Image1.Picture, 0, 0, 640, 480, BackBuffer, 0, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TitleFrame);

// The review's first frame: the dictionary read from disk at this first
// lookup, the glyph cache empty (its font opened), the picture drawn and
// copied to the image as the frame's present does.
void BM_ReviewFirstFrame(benchmark::State& state) {
  BenchGame g;
  if (!g.Playing(state, 0)) return;
  TForm1& f = *g.form;
  FillLog(f);
  Bitmap scratch(64, 64);
  for (auto _ : state) {
    state.PauseTiming();
    f.Dictionary.reset();
    g.text.Reset();
    scratch.canvas.font = Font{"IPAGothic", 12, kBlack};
    g.text.TextOutUtf8(scratch, 0, 0, "A");
    state.ResumeTiming();
    f.EnterScene(SceneId::Review);
    BitBlt(f.Image1.Picture, 0, 0, 640, 480, BackBuffer, 0, 0);
    benchmark::ClobberMemory();
  }
  if (f.Scene != SceneId::Review) state.SkipWithError("no review");
}
BENCHMARK(BM_ReviewFirstFrame)->Iterations(20)->Unit(benchmark::kMillisecond);

// A frame after an arrow: the table and the glyphs are at hand.
void BM_ReviewCursorFrame(benchmark::State& state) {
  BenchGame g;
  if (!g.Playing(state, 0)) return;
  TForm1& f = *g.form;
  FillLog(f);
  f.EnterScene(SceneId::Review);
  for (int i = 0; i < 25; ++i) {
    f.ReviewPos = i;
    f.ReviewDraw();
  }
  int k = 0;
  for (auto _ : state) {
    f.ReviewPos = k++ % 25;
    f.ReviewDraw();
    BitBlt(f.Image1.Picture, 0, 0, 640, 480, BackBuffer, 0, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ReviewCursorFrame);

}  // namespace
}  // namespace tilkana
