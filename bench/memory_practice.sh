#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Peak resident memory (VmHWM) of the real game under Xvfb over a practice
# round at the largest level, with music on the dummy audio driver: S to the
# study screen, the look-alikes pane paged to the secondary-school level
# (its map of some 1,100 kanji), P, Z every 4.7 s until the review shows,
# then Z back to the study screen and its map walked a little before the
# peak is read.
# Usage: bench/memory_practice.sh BUILD_DIR
BUILD_DIR=${1:?usage: $0 BUILD_DIR}
source "$(dirname "$0")/lib.sh"

start_x
install_copy
# Music on (the tune plays through the round), the fourth level open.
python3 - "$WORK/game/data.ktn" <<'PY'
import sys
open(sys.argv[1], "wb").write(bytes([0, 0, 1, 1, 1]) + bytes(160))
PY
start_game
sleep 5
press s
sleep 1
press Tab
for _ in 1 2 3; do press Right; done
press Tab
press Tab
sleep 0.5
press p
answers=0
until shows_review; do
  [ $answers -lt 40 ] || { echo "the practice round did not end" >&2; exit 1; }
  sleep 4.7
  shows_review && break
  press z
  answers=$((answers + 1))
done
sleep 0.5
press z
sleep 1.5
for k in Right Right Down Down Left; do press $k; done
sleep 0.5
peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$GAME_PID/status")
stop_game

mib=$(awk -v k="$peak_kb" 'BEGIN { printf "%.1f", k / 1024 }')
row "peak memory, a practice round at the secondary-school level with music, its review and the study screen ($answers answers)" \
  "$mib MiB" "64 MiB" "$(awk -v m="$mib" 'BEGIN { printf "%.2f", m / 64 }')" "< 64 MiB" \
  "$(awk -v m="$mib" 'BEGIN { print (m < 64 ? "pass" : "FAIL") }')"
