#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Processor time of the real game at the window scale a 4K screen gets (3×)
# and at 1×, idling on the title and playing a level-0 round without audio,
# under Xvfb (the window's own surface) and as a Wayland client of weston
# (SDL's texture behind the surface), side by side: utime + stime over 10 s
# as a share of one core. Usage: bench/scale_cpu.sh BUILD_DIR
BUILD_DIR=${1:?usage: $0 BUILD_DIR}
source "$(dirname "$0")/lib.sh"

WESTON_PID=""
trap 'stop_game; [ -n "$WESTON_PID" ] && kill "$WESTON_PID" 2>/dev/null; cleanup' EXIT
GAME_ENV=(SDL_AUDIODRIVER=none XDG_CONFIG_HOME="$WORK/config")
verdict() { awk -v v="$1" -v l="$2" 'BEGIN { print (v < l ? "pass" : "FAIL") }'; }
share() { awk -v v="$1" 'BEGIN { printf "%.4f", v / 100 }'; }

# Title for 10 s, then a level-0 round for 10 s from its first question.
measure() {
  sleep 5
  title=$(cpu_percent "$GAME_PID" 10)
  press z
  sleep 5
  round=$(cpu_percent "$GAME_PID" 10)
  stop_game
}

report() {
  local what=$1 title_limit=$2 round_limit=$3
  row "CPU, title menu, $what (10 s)" "$title %" "one core" "$(share "$title")" \
    "${title_limit:+< $title_limit %}" "${title_limit:+$(verdict "$title" "$title_limit")}"
  row "CPU, level-0 round without audio, $what (10 s)" "$round %" "one core" "$(share "$round")" \
    "${round_limit:+< $round_limit %}" "${round_limit:+$(verdict "$round" "$round_limit")}"
}

start_x 3840x2160
install_copy
for scale in 3 1; do
  GAME_ARGS=(--scale "$scale")
  (cd / && exec env SDL_AUDIODRIVER=none XDG_CONFIG_HOME="$WORK/config" \
    "$WORK/game/tilkana" --scale "$scale" >"$WORK/game.log" 2>&1) &
  GAME_PID=$!
  for _ in $(seq 100); do
    WID=$(xdotool search --name '^Tilkana$' 2>/dev/null | head -n1 || true)
    [ -n "$WID" ] && break
    sleep 0.1
  done
  xdotool windowfocus "$WID" 2>/dev/null || true
  measure
  if [ "$scale" = 3 ]; then report "X11 at 3× on 3840×2160" 3 2; else report "X11 at 1×" 3 2; fi
done

# weston nested in the same X server, pixman; the game at 1× on Wayland.
export XDG_RUNTIME_DIR=$WORK/xdg
mkdir -p "$XDG_RUNTIME_DIR" && chmod 0700 "$XDG_RUNTIME_DIR"
weston --backend=x11-backend.so --use-pixman --idle-time=0 --socket=tilkana-bench \
  --width=1024 --height=768 >"$WORK/weston.log" 2>&1 &
WESTON_PID=$!
for _ in $(seq 100); do
  WESTON_WID=$(xdotool search --classname '^weston-' 2>/dev/null | head -n1 || true)
  [ -S "$XDG_RUNTIME_DIR/tilkana-bench" ] && [ -n "$WESTON_WID" ] && break
  sleep 0.1
done
(cd / && exec env -u DISPLAY WAYLAND_DISPLAY=tilkana-bench SDL_VIDEODRIVER=wayland \
  SDL_AUDIODRIVER=none XDG_CONFIG_HOME="$WORK/config" "$WORK/game/tilkana" --scale 1 \
  >"$WORK/game.log" 2>&1) &
GAME_PID=$!
xdotool windowfocus "$WESTON_WID" 2>/dev/null || true
measure
report "Wayland (weston, pixman) at 1×" "" ""
