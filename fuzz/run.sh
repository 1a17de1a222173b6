#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with clang into build/fuzz and runs each for
# SECONDS (default 60), all at once. Crash inputs are kept under
# fuzz/regressions/<target>/, where the regression test replays them.
#   TILKANA_FUZZ_SOURCE  source tree to configure (default: this repository)
#   TILKANA_FUZZ_BUILD   build folder (default: build/fuzz)
set -euo pipefail

seconds=${1:-60}
repo=$(cd "$(dirname "$0")/.." && pwd)
source=${TILKANA_FUZZ_SOURCE:-$repo}
build=${TILKANA_FUZZ_BUILD:-$repo/build/fuzz}
targets=(fuzz_questions fuzz_save fuzz_picture fuzz_sound fuzz_dictionary fuzz_catalogue fuzz_progress
  fuzz_settings)

cmake -S "$source" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTILKANA_FUZZ=ON -DTILKANA_SANITIZE=ON -DTILKANA_TESTS=OFF -DTILKANA_BENCH=OFF
cmake --build "$build" -j"$(nproc)" --target fuzz_all

export LSAN_OPTIONS=suppressions=$repo/fuzz/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
declare -A maxlen=([fuzz_questions]=8192 [fuzz_save]=256 [fuzz_picture]=65536 [fuzz_sound]=16384
                [fuzz_dictionary]=8192 [fuzz_catalogue]=8192 [fuzz_progress]=8192 [fuzz_settings]=8192)

run() {
  local t=$1 t0=$SECONDS
  local corpus=$build/fuzz-corpus/$t
  local found=$repo/fuzz/regressions/$t
  mkdir -p "$corpus" "$found"
  # Each job in its own folder: libFuzzer may leave files where it runs.
  (cd "$corpus/.." && "$build/$t" "$corpus" "$build/fuzz-seeds/$t" -max_total_time="$seconds" \
     -print_final_stats=1 -max_len="${maxlen[$t]}" -timeout=10 -rss_limit_mb=2048 \
     -artifact_prefix="$found/" >"$build/$t.log" 2>&1) || true
  echo "== $t: done after $((SECONDS - t0)) s"
  grep -E '^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' \
    "$build/$t.log" || tail -n 30 "$build/$t.log"
}

kept() { find "$repo/fuzz/regressions" -type f ! -name '.gitkeep' | wc -l; }
before=$(kept)
echo "fuzzing ${targets[*]}: $seconds s each, all at once"
pids=()
for t in "${targets[@]}"; do
  run "$t" &
  pids+=($!)
done
t0=$SECONDS
while sleep 15; do echo "  ... fuzzing, $((SECONDS - t0)) s of $seconds"; done &
ticker=$!
trap 'kill "$ticker" 2>/dev/null || true' EXIT
wait "${pids[@]}"

crashes=$(kept)
echo "inputs kept under fuzz/regressions: $crashes"
if [ "$crashes" -gt "$before" ]; then
  echo "new crash inputs found: see fuzz/regressions/" >&2
  exit 1
fi
