# Shared steps of the end-to-end tests: a private X server, a portable copy
# of the built game, key presses the 30 Hz poll cannot miss, screenshots.
set -euo pipefail

GAME_BIN=$1
BUILD_DIR=$(dirname "$GAME_BIN")
WORK=$(mktemp -d /tmp/tilkana-e2e.XXXXXX)
XVFB_PID=""
GAME_PID=""

cleanup() {
  [ -n "$GAME_PID" ] && kill -9 "$GAME_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts Xvfb on the first free display, with the given screen size.
start_x() {
  local size=${1:-1024x768}
  for n in $(seq 90 140); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
    Xvfb :$n -screen 0 "${size}x24" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    export DISPLAY=:$n
    for _ in $(seq 50); do
      xdpyinfo >/dev/null 2>&1 && return 0
      sleep 0.1
    done
    kill "$XVFB_PID" 2>/dev/null || true
  done
  fail "no X server"
}

# A portable copy of the game: the executable with its data beside it.
install_copy() {
  mkdir -p "$WORK/game"
  cp "$GAME_BIN" "$WORK/game/tilkana"
  cp -r "$BUILD_DIR/lc" "$BUILD_DIR/snd" "$BUILD_DIR/mus" "$BUILD_DIR/data" "$WORK/game/"
}

start_game() {
  # From another working folder: the game finds its data beside itself.
  (cd / && exec "$WORK/game/tilkana" >"$WORK/game.log" 2>&1) &
  GAME_PID=$!
  for _ in $(seq 100); do
    WID=$(xdotool search --name '^Tilkana$' 2>/dev/null | head -n1 || true)
    [ -n "$WID" ] && break
    sleep 0.1
  done
  [ -n "${WID:-}" ] || fail "no game window"
  xdotool windowfocus "$WID" 2>/dev/null || true
}

# Waits for the game to exit; prints its status.
wait_game() {
  local limit=${1:-20}
  for _ in $(seq $((limit * 10))); do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
      local status=0
      wait "$GAME_PID" || status=$?
      GAME_PID=""
      echo "$status"
      return 0
    fi
    sleep 0.1
  done
  fail "the game did not exit"
}

press() {
  xdotool keydown "$1"
  sleep 0.12
  xdotool keyup "$1"
  sleep 0.12
}

# The window's client area origin on the root window.
window_origin() {
  eval "$(xdotool getwindowgeometry --shell "$WID")"
  echo "$X $Y"
}

shot() {
  import -window root "$WORK/$1.png"
}

# Colour of pixel (x, y) of the game's picture in a screenshot, as "r,g,b".
pixel() {
  local name=$1 x=$2 y=$3
  read -r ox oy < <(window_origin)
  convert "$WORK/$name.png" -format "%[fx:int(255*p{$((ox + x)),$((oy + y))}.r)],%[fx:int(255*p{$((ox + x)),$((oy + y))}.g)],%[fx:int(255*p{$((ox + x)),$((oy + y))}.b)]" info:
}

# Colour of pixel (x, y) of a picture file, as "r,g,b".
file_pixel() {
  local file=$1 x=$2 y=$3
  convert "bmp:$file" -format "%[fx:int(255*p{$x,$y}.r)],%[fx:int(255*p{$x,$y}.g)],%[fx:int(255*p{$x,$y}.b)]" info:
}

# Bytes of a file as space-separated decimals.
bytes_of() {
  od -An -v -tu1 "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}
