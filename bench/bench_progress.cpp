// SPDX-License-Identifier: MIT
// The progress file of a player who has met 2,000 kanji, each picked wrong
// in three ways: read at start, written at the end of every round.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/sjis.h"
#include "progress/progress_file.h"

namespace tilkana {
namespace {

AnswerHistory LargeHistory() {
  AnswerHistory h;
  h.rounds = 500;
  std::vector<std::string> kanji;
  // Level-one kanji of Shift-JIS, row by row from 0x889F.
  for (int lead = 0x88; lead <= 0x9F && kanji.size() < 2000; ++lead)
    for (int trail = 0x40; trail <= 0xFC && kanji.size() < 2000; ++trail) {
      const std::string k{static_cast<char>(lead), static_cast<char>(trail)};
      if (IsProgressKey(k)) kanji.push_back(k);
    }
  for (size_t i = 0; i < kanji.size(); ++i) {
    KanjiProgress& p = h.kanji[kanji[i]];
    p = {12, 9, 3, "2026-12-19", 480, {}};
    for (size_t k = 1; k <= 3; ++k) p.picked[kanji[(i + k) % kanji.size()]] = static_cast<int>(k);
  }
  return h;
}

void BM_ProgressRead(benchmark::State& state) {
  const std::string text = FormatProgress(LargeHistory());
  for (auto _ : state) {
    ParsedProgress p = ParseProgress(text);
    if (!p.ok) return state.SkipWithError(p.why.c_str());
    benchmark::DoNotOptimize(&p);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ProgressRead)->Unit(benchmark::kMillisecond);

void BM_ProgressWrite(benchmark::State& state) {
  const AnswerHistory h = LargeHistory();
  for (auto _ : state) {
    std::string text = FormatProgress(MergeHistory(h, h));
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_ProgressWrite)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tilkana
