#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Peak resident memory (VmHWM) of the real game under Xvfb through a whole
# level-3 round with music playing on the dummy audio driver: Z every 5.5 s
# (the cursor stays on the first candidate) until the round has ended and
# the ranking shows.
# Usage: bench/memory.sh BUILD_DIR [SOUNDFONT]
# With SOUNDFONT the mixer is made to use that General MIDI font instead of
# the system's default (SDL_SOUNDFONTS alone loses to the path Mix_Init sets,
# so SDL_FORCE_SOUNDFONTS goes with it).
BUILD_DIR=${1:?usage: $0 BUILD_DIR [SOUNDFONT]}
SOUNDFONT=${2:-}
source "$(dirname "$0")/lib.sh"
[ -n "$SOUNDFONT" ] && GAME_ENV=("SDL_SOUNDFONTS=$SOUNDFONT" SDL_FORCE_SOUNDFONTS=1)
font=${SOUNDFONT:-$(readlink -f /usr/share/sounds/sf3/default-GM.sf3 2>/dev/null || echo default)}

start_x
install_copy
play_level3_round
peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$GAME_PID/status")
stop_game

mib=$(awk -v k="$peak_kb" 'BEGIN { printf "%.1f", k / 1024 }')
row "peak memory, a whole level-3 round with music, $answers answers ($(basename "$font"))" "$mib MiB" "64 MiB" \
  "$(awk -v m="$mib" 'BEGIN { printf "%.2f", m / 64 }')" "< 64 MiB" \
  "$(awk -v m="$mib" 'BEGIN { print (m < 64 ? "pass" : "FAIL") }')"
