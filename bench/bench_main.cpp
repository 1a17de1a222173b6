// SPDX-License-Identifier: MIT
// Entry point of the benchmarks.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
