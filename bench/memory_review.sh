#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Peak resident memory (VmHWM) of the real game under Xvfb through a level-3
# round with music on the dummy audio driver and then its review: Z every
# 5.5 s until the round ends, the name (if it ranks) taken as it stands, and
# the review's cursor walked over every question before the peak is read.
# Usage: bench/memory_review.sh BUILD_DIR
BUILD_DIR=${1:?usage: $0 BUILD_DIR}
source "$(dirname "$0")/lib.sh"

start_x
install_copy
play_level3_round
for _ in $(seq 40); do
  shows_review && break
  shows_ranking && { press z; sleep 0.3; }
  sleep 0.3
done
shows_review || { echo "no review after the round" >&2; exit 1; }
for _ in $(seq 25); do press Right; done
peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$GAME_PID/status")
stop_game

mib=$(awk -v k="$peak_kb" 'BEGIN { printf "%.1f", k / 1024 }')
row "peak memory, a level-3 round with music and its review, every question shown ($answers answers)" \
  "$mib MiB" "64 MiB" "$(awk -v m="$mib" 'BEGIN { printf "%.2f", m / 64 }')" "< 64 MiB" \
  "$(awk -v m="$mib" 'BEGIN { print (m < 64 ? "pass" : "FAIL") }')"
