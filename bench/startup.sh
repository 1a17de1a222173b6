#!/usr/bin/env bash
# Start-up latency of the real game under Xvfb: from just before exec until
# its window is mapped and viewable, polled with xwininfo every 5 ms, plus
# one 33 ms frame for the first logo picture to be drawn into it (the logo
# frame is the first thing the mapped window runs). Median of three starts.
# Usage: bench/startup.sh BUILD_DIR
BUILD_DIR=${1:?usage: $0 BUILD_DIR}
source "$(dirname "$0")/lib.sh"

start_x
install_copy
times=()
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
  times+=($(((t1 - t0) / 1000000)))
done
mapped=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 2p)
first=$((mapped + 33))
row "start-up to first logo frame (mapped $mapped ms + 1 frame; runs ${times[*]} ms)" \
  "$first ms" "33 ms frame" "$(awk -v f="$first" 'BEGIN { printf "%.1f", f / 33 }')" \
  "report only" "-"
