#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Draws docs/libraries.png: every library and program of the build and what
# links what, from CMake's --graphviz, so the picture is the build itself.
#   docs/make_library_graph.sh [output.png]
# Needs cmake and Graphviz's dot (./build.sh test installs them).
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
OUT=$(realpath "${1:-$HERE/libraries.png}")
command -v dot >/dev/null || { echo "no dot: install graphviz" >&2; exit 1; }
WORK=$(mktemp -d /tmp/tilkana-graph.XXXXXX)
trap 'rm -rf "$WORK"' EXIT

# Only the project's own targets: no system libraries, no per-target files.
cat >"$WORK/CMakeGraphVizOptions.cmake" <<'OPTIONS'
set(GRAPHVIZ_GRAPH_NAME "tilkana")
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
OPTIONS
# The game and its tools; the tests and benchmarks link everything anyway.
cmake -S "$HERE/.." -B "$WORK" -DTILKANA_TESTS=OFF -DTILKANA_BENCH=OFF \
  --graphviz="$WORK/libraries.dot" >"$WORK/cmake.log" ||
  { tail -n 20 "$WORK/cmake.log" >&2; exit 1; }
dot -Tpng -Gdpi=80 "$WORK/libraries.dot" -o "$OUT"
echo "wrote $OUT"
