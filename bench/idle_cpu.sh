#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Processor time of the real game while it idles on the title menu and on
# the options screen, under Xvfb: utime + stime from /proc over 10 s, as a
# share of one core. Usage: bench/idle_cpu.sh BUILD_DIR
BUILD_DIR=${1:?usage: $0 BUILD_DIR}
source "$(dirname "$0")/lib.sh"

start_x
install_copy
start_game
sleep 5  # the logo is over and the title is up
title=$(cpu_percent "$GAME_PID" 10)
for _ in 1 2 3; do press Down; done
press z  # the options screen (the fourth level is closed in a fresh copy)
sleep 1
options=$(cpu_percent "$GAME_PID" 10)
stop_game

verdict() { awk -v v="$1" 'BEGIN { print (v < 3 ? "pass" : "FAIL") }'; }
row "idle CPU, title menu (10 s)" "$title %" "one core" \
  "$(awk -v v="$title" 'BEGIN { printf "%.4f", v / 100 }')" "< 3 %" "$(verdict "$title")"
row "idle CPU, options screen (10 s)" "$options %" "one core" \
  "$(awk -v v="$options" 'BEGIN { printf "%.4f", v / 100 }')" "< 3 %" "$(verdict "$options")"
