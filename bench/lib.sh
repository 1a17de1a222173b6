# SPDX-License-Identifier: MIT
# Shared steps of the measuring scripts: a private X server, a portable copy
# of the built game, the game's process, key presses the 30 Hz poll sees.
# Sourced with BUILD_DIR set; everything it starts is stopped on exit.
set -euo pipefail

[ -x "$BUILD_DIR/tilkana" ] || { echo "no game at $BUILD_DIR/tilkana" >&2; exit 2; }
WORK=$(mktemp -d /tmp/tilkana-bench.XXXXXX)
XVFB_PID=""
GAME_PID=""
GAME_ENV=()  # extra NAME=value pairs for the game
# The player's own window settings stay out of the measurements.
export XDG_CONFIG_HOME=$WORK/config

stop_game() {
  [ -n "$GAME_PID" ] || return 0
  kill "$GAME_PID" 2>/dev/null || true
  for _ in $(seq 20); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$GAME_PID" 2>/dev/null || true
  wait "$GAME_PID" 2>/dev/null || true
  GAME_PID=""
}

cleanup() {
  stop_game
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# Xvfb on the first free display; $1 the screen size.
start_x() {
  local size=${1:-1024x768}
  for n in $(seq 150 199); do
    { [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ]; } && continue
    Xvfb :$n -screen 0 "${size}x24" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    export DISPLAY=:$n
    for _ in $(seq 50); do
      xdpyinfo >/dev/null 2>&1 && return 0
      sleep 0.1
    done
    kill "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  done
  echo "no X server" >&2
  exit 1
}

# The executable in a folder of its own with its data beside it.
install_copy() {
  rm -rf "$WORK/game"
  mkdir -p "$WORK/game"
  cp "$BUILD_DIR/tilkana" "$WORK/game/tilkana"
  cp -r "$BUILD_DIR/lc" "$BUILD_DIR/snd" "$BUILD_DIR/mus" "$BUILD_DIR/data" "$WORK/game/"
}

# Starts the copy (the mixer on the dummy driver, so it runs as with sound;
# with NO_AUDIO=1 no driver is named, and with no sound server the game
# runs silent) and waits for its window. In English whatever the tester's
# language, so that it shows the pictures of lc/ the checks read.
start_game() {
  local audio=(SDL_AUDIODRIVER=dummy)
  [ "${NO_AUDIO:-0}" = 1 ] && audio=()
  (cd / && exec env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 "${audio[@]}" \
    "${GAME_ENV[@]}" "$WORK/game/tilkana" \
    >"$WORK/game.log" 2>&1) &
  GAME_PID=$!
  WID=""
  for _ in $(seq 100); do
    WID=$(xdotool search --name '^Tilkana$' 2>/dev/null | head -n1 || true)
    [ -n "$WID" ] && break
    sleep 0.1
  done
  [ -n "$WID" ] || { echo "no game window" >&2; cat "$WORK/game.log" >&2; exit 1; }
  xdotool windowfocus "$WID" 2>/dev/null || true
}

press() {
  xdotool keydown "$1"
  sleep 0.1
  xdotool keyup "$1"
  sleep 0.1
}

# utime + stime of the whole process, in clock ticks.
cpu_ticks() {
  # The name field may hold spaces: count fields after its closing bracket.
  sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}

# Share of one core the process used over `seconds`, in percent.
cpu_percent() {
  local pid=$1 seconds=$2 hz a b
  hz=$(getconf CLK_TCK)
  a=$(cpu_ticks "$pid")
  sleep "$seconds"
  b=$(cpu_ticks "$pid")
  awk -v d=$((b - a)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * d / hz / s }'
}

# Whether the game's window shows the W×H block at (X, Y) as the parts sheet
# holds it at (SX, SY): shows_part X Y W H SX SY.
shows_part() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$WID")"
  import -window root -crop "$3x$4+$((X + $1))+$((Y + $2))" +repage "$WORK/part.png"
  convert "bmp:$WORK/game/lc/mo00.lc" -crop "$3x$4+$5+$6" +repage "$WORK/want.png"
  [ "$(compare -metric AE "$WORK/part.png" "$WORK/want.png" null: 2>&1 || true)" = 0 ]
}
# The ranking's name heading (a round's end), and the score caption under
# the review's grid.
shows_ranking() { shows_part 372 80 64 32 0 552; }
shows_review() { shows_part 24 392 80 32 160 360; }

# Starts the game with music on and the fourth level open (the default ranks)
# and plays a level-3 round to its end: Z every 5.5 s, the cursor left on the
# first candidate, until the ranking shows. Sets `answers`.
play_level3_round() {
  python3 - "$WORK/game/data.ktn" <<'PY'
import struct, sys
options = bytes([0, 0, 1, 1, 1])  # full screen, joystick, sound, music, fourth level
rows = [(5000, (5, 14, 23), 26), (4000, (1, 14, 23), 20), (3000, (3, 14, 6), 15),
        (2000, (2, 0, 19), 10), (1000, (1, 4, 11), 5)]
data = options + b"".join(struct.pack("<i3BB", s, *n, st) for _ in range(4) for s, n, st in rows)
assert len(data) == 165
open(sys.argv[1], "wb").write(data)
PY
  start_game
  sleep 5
  for _ in 1 2 3; do press Down; done
  press z  # level 3
  answers=0
  until shows_ranking; do
    [ $answers -lt 60 ] || { echo "the round did not end" >&2; exit 1; }
    sleep 5
    shows_ranking && break
    press z
    answers=$((answers + 1))
  done
}

# One row of the results table: name, measured, baseline, ratio, target, verdict.
row() {
  printf '| %s | %s | %s | %s | %s | %s |\n' "$@"
}
