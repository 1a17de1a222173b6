#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up latency of the real game, median of three starts each:
# - exec to the logo's first picture presented: on SDL's dummy video driver
#   with SDL_VIDEO_DUMMY_SAVE_FRAMES, which writes every window update to a
#   file; the first update is the new window's own black, the second the
#   logo's first step. Its file's time counts.
# - exec to the window mapped and viewable under Xvfb (xwininfo every 5 ms).
# Usage: bench/startup.sh BUILD_DIR
BUILD_DIR=${1:?usage: $0 BUILD_DIR}
source "$(dirname "$0")/lib.sh"

start_x
install_copy
median() { printf '%s\n' "$@" | sort -n | sed -n 2p; }

frames=()
for _ in 1 2 3; do
  rm -rf "$WORK/frames" && mkdir -p "$WORK/frames"
  t0=$(date +%s%N)
  (cd "$WORK/frames" && SDL_VIDEODRIVER=dummy SDL_VIDEO_DUMMY_SAVE_FRAMES=1 \
    SDL_AUDIODRIVER=dummy exec "$WORK/game/tilkana" >"$WORK/game.log" 2>&1) &
  GAME_PID=$!
  first=""
  for _ in $(seq 400); do
    f=$(ls "$WORK/frames" 2>/dev/null | sort | sed -n 3p)  # the second is complete once a third exists
    if [ -n "$f" ]; then
      first=$(ls "$WORK/frames" | sort | sed -n 2p)
      break
    fi
    sleep 0.005
  done
  stop_game
  [ -n "$first" ] || { echo "no logo frame" >&2; exit 1; }
  t1=$(stat -c %.9Y "$WORK/frames/$first" | tr -d .)
  frames+=($(((t1 - t0) / 1000000)))
done

mapped=()
for _ in 1 2 3; do
  t0=$(date +%s%N)
  (cd / && SDL_AUDIODRIVER=dummy exec "$WORK/game/tilkana" >"$WORK/game.log" 2>&1) &
  GAME_PID=$!
  t1=""
  for _ in $(seq 2000); do
    if xwininfo -name Tilkana 2>/dev/null | grep -q 'IsViewable'; then
      t1=$(date +%s%N)
      break
    fi
    sleep 0.005
  done
  stop_game
  [ -n "$t1" ] || { echo "the window never showed" >&2; exit 1; }
  mapped+=($(((t1 - t0) / 1000000)))
done

f=$(median "${frames[@]}")
m=$(median "${mapped[@]}")
row "start-up to the logo's first picture presented (SDL dummy video; runs ${frames[*]} ms)" \
  "$f ms" "33 ms frame" "$(awk -v f="$f" 'BEGIN { printf "%.1f", f / 33 }')" "report only" "-"
row "start-up to the window mapped under Xvfb (runs ${mapped[*]} ms)" \
  "$m ms" "33 ms frame" "$(awk -v f="$m" 'BEGIN { printf "%.1f", f / 33 }')" "report only" "-"
