// SPDX-License-Identifier: MIT
// The kanji dictionary: reading and checking the whole table, against only
// reading its bytes through the same bounded reader, and one lookup.
#include <benchmark/benchmark.h>

#include <string>

#include "dictionary/kanji_dictionary.h"
#include "platform/file_read.h"

namespace tilkana {
namespace {

const std::string kTable = TILKANA_DATA_DIR + std::string(kKanjiTableName);

void BM_KanjiTableRead(benchmark::State& state) {
  size_t bytes = 0;
  for (auto _ : state) {
    FileBytes file = ReadRegularFile(kTable, kDictionaryFileLimit);
    if (!file.Ok()) return state.SkipWithError(file.why.c_str());
    bytes = file.bytes.size();
    benchmark::DoNotOptimize(file.bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_KanjiTableRead)->Unit(benchmark::kMillisecond);

void BM_KanjiTableLoad(benchmark::State& state) {
  size_t kanji = 0;
  for (auto _ : state) {
    std::string warning;
    const KanjiTable table = LoadKanjiTable(kTable, warning);
    if (table.empty()) return state.SkipWithError(warning.c_str());
    kanji = table.size();
    benchmark::DoNotOptimize(&table);
  }
  state.counters["kanji"] = static_cast<double>(kanji);
}
BENCHMARK(BM_KanjiTableLoad)->Unit(benchmark::kMillisecond);

// The kanji a review shows, one after another: a common one, one with many
// readings, a rare one and one the table lacks.
void BM_KanjiLookup(benchmark::State& state) {
  std::string warning;
  const KanjiTable table = LoadKanjiTable(kTable, warning);
  if (table.empty()) return state.SkipWithError(warning.c_str());
  const char* kanji[] = {"日", "生", "鬱", "丂"};
  size_t i = 0;
  for (auto _ : state) {
    auto entry = table.Find(kanji[i++ & 3]);
    benchmark::DoNotOptimize(entry);
  }
}
BENCHMARK(BM_KanjiLookup);

}  // namespace
}  // namespace tilkana
