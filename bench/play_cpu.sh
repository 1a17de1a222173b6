#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Processor time of the real game in play under Xvfb: a level-0 round left
# to run (the clock ticks, tiles snap, no key), utime + stime over 10 s as a
# share of one core, with no audio device and again with SDL's dummy audio
# driver (the music then plays through FluidSynth); their difference is the
# audio's share. Usage: bench/play_cpu.sh BUILD_DIR
BUILD_DIR=${1:?usage: $0 BUILD_DIR}
source "$(dirname "$0")/lib.sh"

start_x
install_copy
measure() {
  start_game
  sleep 5  # the logo is over and the title is up
  press z  # level 0; the opening takes 2 s
  sleep 3
  cpu_percent "$GAME_PID" 10
  stop_game
}
silent=$(NO_AUDIO=1 measure)
dummy=$(measure)

share() { awk -v v="$1" 'BEGIN { printf "%.4f", v / 100 }'; }
row "CPU in play, level-0 round, no audio device (10 s)" "$silent %" "one core" \
  "$(share "$silent")" "< 2 %" "$(awk -v v="$silent" 'BEGIN { print (v < 2 ? "pass" : "FAIL") }')"
row "CPU in play, level-0 round, music on SDL's dummy audio driver (10 s)" "$dummy %" \
  "one core" "$(share "$dummy")" "report only" "-"
audio=$(awk -v a="$dummy" -v b="$silent" 'BEGIN { printf "%.2f", a - b }')
row "the audio's share of that (dummy driver minus no device)" "$audio %" "one core" \
  "$(share "$audio")" "report only" "-"
