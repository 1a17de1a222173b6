# SPDX-License-Identifier: MIT
# Shared steps of the end-to-end tests: a private X server, a portable copy
# of the built game, key presses the 30 Hz poll cannot miss, screenshots
# cropped to the game's 640×480 picture, message boxes, the save file.
set -euo pipefail

# shellcheck source=game_window.sh
source "$(dirname "${BASH_SOURCE[0]}")/game_window.sh"

GAME_BIN=$1
BUILD_DIR=$(dirname "$GAME_BIN")
WORK=$(mktemp -d /tmp/tilkana-e2e.XXXXXX)
GAME_DIR=$WORK/game
GAME_LOG=$WORK/game.log
XVFB_PID=""
GAME_PID=""
GAME_STATUS=""
WID=""
GAME_ARGS=()  # the game's own command line
# The language the game speaks, whatever the tester's own: Japanese, the
# texts the tests look for, unless a test sets another or gives LANG to
# start_game. Installed or not, the game goes by the name.
GAME_LANG=ja_JP.UTF-8
# The player's own window settings stay out of the tests.
export XDG_CONFIG_HOME=$WORK/config
# Rounds end as they always did, straight back to the title: the review
# after a round has its own test (test_review.sh), which turns it on.
mkdir -p "$XDG_CONFIG_HOME/tilkana"
printf 'review=off\n' >"$XDG_CONFIG_HOME/tilkana/settings"

cleanup() {
  if [ -n "$GAME_PID" ]; then
    { kill -9 "$GAME_PID" && wait "$GAME_PID"; } 2>/dev/null || true
  fi
  if [ -n "$XVFB_PID" ]; then
    { kill "$XVFB_PID" && wait "$XVFB_PID"; } 2>/dev/null || true
  fi
  # Keep the evidence of a failed run.
  if [ "${KEEP_WORK:-0}" = 1 ]; then echo "work folder kept: $WORK" >&2; else rm -rf "$WORK"; fi
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -s "$GAME_LOG" ]; then
    echo "--- game output:" >&2
    tail -n 40 "$GAME_LOG" >&2
  fi
  exit 1
}

# A line in the test's log, so a long test shows where it is.
step() {
  echo "[${SECONDS} s] $*"
}

# Starts Xvfb with the given screen size on a display it picks itself: lock
# files cannot tell which numbers are taken where a chroot has its own /tmp
# but shares X's abstract sockets.
start_x() {
  local size=${1:-1024x768} n=""
  # -noreset: else the server resets as the last game closes, and a game
  # started in that moment finds no display.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$WORK/display" \
    >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  # The number arrives with its newline once the server takes connections.
  for _ in $(seq 100); do
    read -r n <"$WORK/display" && break
    n=""
    kill -0 "$XVFB_PID" 2>/dev/null || fail "no X server: $(tail -n 5 "$WORK/xvfb.log")"
    sleep 0.1
  done
  [ -n "$n" ] || fail "no X server within 10 s"
  export DISPLAY=:$n
  xdpyinfo >/dev/null 2>&1 || fail "X server :$n does not answer"
  step "X server :$n, $size"
}

# A portable copy of the game: the executable with its data beside it.
install_copy() {
  rm -rf "$GAME_DIR"
  mkdir -p "$GAME_DIR"
  cp "$GAME_BIN" "$GAME_DIR/tilkana"
  cp -r "$BUILD_DIR/lc" "$BUILD_DIR/snd" "$BUILD_DIR/mus" "$BUILD_DIR/data" "$BUILD_DIR/locale" \
    "$GAME_DIR/"
}

# Starts the game from another working folder (it must find its data beside
# itself), with the given extra environment such as SDL_AUDIODRIVER=dummy.
start_game() {
  : >"$GAME_LOG"
  # A player folder of its own: sets the tester installed do not count.
  # Exported rather than given to env, whose -u options must come first.
  (cd / && export XDG_DATA_HOME="$WORK/xdg" && unset LANGUAGE LC_ALL LC_MESSAGES &&
    export LANG="$GAME_LANG" && exec env "$@" "$GAME_DIR/tilkana" ${GAME_ARGS[@]+"${GAME_ARGS[@]}"} >>"$GAME_LOG" 2>&1) &
  GAME_PID=$!
  GAME_STATUS=""
  # 30 s: a loaded machine (both presets' builds beside the tests) is slow to map a window.
  wait_for_window "$GAME_PID" 30
  xdotool windowfocus "$WID" 2>/dev/null || true
}

# Waits up to $1 seconds for the game to exit; leaves its status in
# GAME_STATUS. Not to be run in a subshell: only this shell can reap it.
wait_game() {
  local limit=${1:-20}
  wait_until "$limit" game_gone || fail "the game did not exit within $limit s"
  GAME_STATUS=0
  wait "$GAME_PID" || GAME_STATUS=$?
  GAME_PID=""
}
game_gone() { ! kill -0 "$GAME_PID" 2>/dev/null; }

# Waits for the game to exit with status 0 and no sanitizer report.
expect_clean_exit() {
  wait_game "${1:-20}"
  [ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
  check_log
}

# No crash report of the sanitizers or of the runtime in the game's output.
check_log() {
  if grep -E -q 'AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:|Segmentation|terminate called' "$GAME_LOG"; then
    fail "the game reported a fault"
  fi
}

press() {
  xdotool keydown "$1"
  sleep 0.12
  xdotool keyup "$1"
  sleep 0.12
}

# The close box: WM_DELETE_WINDOW, as a window manager sends it.
close_window() {
  "$WM_DELETE" "$WID"
}

# The game window's client size, as WIDTHxHEIGHT.
client_size() { xwininfo -id "$WID" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w"x"h}'; }
# Waits up to 3 s for the client size $1; fails with message $2 if it never comes.
expect_size() {
  wait_until 3 size_is "$1" || fail "$2: window $(client_size), not $1"
}
size_is() { [ "$(client_size)" = "$1" ]; }

# The insides of the four candidate boxes of screenshot $1, clear of the
# cursor's frame, as $WORK/$2.png.
candidates() {
  local i crops=()
  for i in 0 1 2 3; do crops+=("(" "$WORK/$1.png" -crop 44x44+428+$((33 + 80 * i)) +repage ")"); done
  convert "${crops[@]}" -append "$WORK/$2.png"
}
# Whether screenshots $1 and $2 are the same picture.
same() { [ "$(compare -metric AE "$WORK/$1.png" "$WORK/$2.png" null: 2>&1 || true)" = 0 ]; }

# The window's client area origin on the root window.
window_origin() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$WID")"
  echo "$X $Y"
}

# Screenshot of the game's 640×480 picture, as $WORK/NAME.png.
shot() {
  local ox oy
  read -r ox oy < <(window_origin)
  import -window root -crop "640x480+$ox+$oy" +repage "$WORK/$1.png"
}

# Colour of pixel (x, y) of a picture, as "r,g,b"; $1 a screenshot name or a
# picture file of the game ("bmp:" files).
pixel_of() {
  local file=$1 x=$2 y=$3
  convert "$file" -format "%[fx:int(255*p{$x,$y}.r+.5)],%[fx:int(255*p{$x,$y}.g+.5)],%[fx:int(255*p{$x,$y}.b+.5)]" info:
}
pixel() { pixel_of "$WORK/$1.png" "$2" "$3"; }
file_pixel() { pixel_of "bmp:$1" "$2" "$3"; }

# Number of pixels that differ between region (x, y, w×h) of screenshot NAME
# and region (sx, sy) of picture FILE.
region_diff() {
  local name=$1 x=$2 y=$3 w=$4 h=$5 file=$6 sx=$7 sy=$8
  convert "$WORK/$name.png" -crop "${w}x${h}+$x+$y" +repage "$WORK/a.png"
  convert "$file" -crop "${w}x${h}+$sx+$sy" +repage "$WORK/b.png"
  compare -metric AE "$WORK/a.png" "$WORK/b.png" null: 2>&1 || true
}

# Fails unless the region of the screenshot equals the region of the file.
expect_region() {
  local what=$1
  shift
  local d
  d=$(region_diff "$@")
  [ "$d" = 0 ] || fail "$what: $d pixels differ"
}

# Share of dark pixels (luminance below 30 %) in a region of a screenshot, in
# percent.
dark_percent() {
  local name=$1 x=$2 y=$3 w=$4 h=$5
  convert "$WORK/$name.png" -crop "${w}x${h}+$x+$y" +repage -colorspace Gray \
    -threshold 30% -format "%[fx:int(100*(1-mean)+.5)]" info:
}

# Takes screenshot "poll" and runs test $1... on it; fails at once when
# the game has ended. For wait_until: `wait_until 8 on_screen is_title poll`.
on_screen() {
  shot poll
  "$@" && return 0
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for $*"
  return 1
}

# The picture file the game shows as NAME (mo00, title, ...) from its folder
# $2 (the portable copy by default): a Japanese game takes lc/ja/ where
# there is one. Before the copy exists, the build tells.
picture() {
  local name=$1 dir=${2:-$GAME_DIR} from
  from=$dir
  [ -d "$dir/lc" ] || from=$BUILD_DIR
  case $GAME_LANG in
    ja*) [ -f "$from/lc/ja/$name.lc" ] && { echo "$dir/lc/ja/$name.lc"; return 0; } ;;
  esac
  echo "$dir/lc/$name.lc"
}

# The title screen is showing in screenshot $1: the title picture where no
# label covers it, and the level 0 label.
is_title() {
  local name=${1:-poll}
  [ "$(region_diff "$name" 0 0 640 250 "bmp:$(picture title)" 0 0)" = 0 ] &&
    [ "$(region_diff "$name" 288 260 64 32 "bmp:$(picture mo00)" 360 300)" = 0 ]
}

wait_title() {
  wait_until "${1:-15}" on_screen is_title poll || fail "no title screen"
  cp "$WORK/poll.png" "$WORK/title.png"
}

# Cursor row of the title menu in screenshot $1 (the cursor's left tip covers
# x 280..287 of its row), or -1.
title_cursor_row() {
  local name=$1 k
  for k in 0 1 2 3 4 5; do
    if [ "$(region_diff "$name" 280 $((260 + 32 * k)) 8 32 "bmp:$(picture title)" 280 \
      $((260 + 32 * k)))" != 0 ]; then
      echo "$k"
      return 0
    fi
  done
  echo -1
}

# The review after a round: the score and stage captions under its grid.
is_review() {
  local parts="bmp:$(picture mo00)"
  [ "$(region_diff "${1:-poll}" 24 392 80 32 "$parts" 160 360)" = 0 ] &&
    [ "$(region_diff "${1:-poll}" 220 392 80 32 "$parts" 320 456)" = 0 ]
}

# The ranking picture (name entry or the plain table): the name heading.
is_ranking() {
  [ "$(region_diff "${1:-poll}" 372 80 64 32 "bmp:$(picture mo00)" 0 552)" = 0 ]
}

# Takes the name entry's three letters with Z, as they stand.
enter_name() {
  press z
  sleep 0.3
  press z
  sleep 0.3
  press z
}

# All four candidate boxes of screenshot $1 hold a dark glyph.
question_shown() {
  local i
  for i in 0 1 2 3; do
    [ "$(dark_percent "${1:-poll}" 420 $((25 + 80 * i)) 60 60)" -ge 5 ] || return 1
  done
}

# The round has ended: the first game-over or clear panel, or the ranking.
round_ended() {
  local name=${1:-poll} panels="bmp:$(picture mo02)"
  [ "$(region_diff "$name" 25 25 180 180 "$panels" 0 360)" = 0 ] ||
    [ "$(region_diff "$name" 25 25 180 180 "$panels" 0 180)" = 0 ] || is_ranking "$name"
}

# Answers with Confirm (on whatever candidate the cursor stands) until the
# round ends, within $1 seconds. No press may reach the screen that follows:
# the end sequences show their panels long enough to be seen first.
answer_until_end() {
  local end=$((SECONDS + $1))
  while :; do
    [ $SECONDS -lt $end ] || fail "the round did not end"
    shot poll
    round_ended poll && break
    is_title poll && fail "back on the title without the round's end"
    press z
    sleep 0.2
  done
  wait_until 6 on_screen is_ranking poll || fail "no ranking after the round"
}

# An error box: a top-level window named like the game and standing for the
# game's window (xdotool's search does not see it), not another game's box.
# Prints its id, waiting up to $1 seconds.
find_box() {
  local limit=${1:-10} w owner
  local end=$((SECONDS + limit))
  while :; do
    for w in $(xwininfo -root -children 2>/dev/null | awk '/ "Tilkana"/{print $1}'); do
      [ "$((w))" != "$WID" ] || continue
      owner=$(xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | awk '$NF ~ /^0x[0-9a-fA-F]+$/ {print $NF}')
      [ -n "$owner" ] && [ "$((owner))" = "$WID" ] || continue
      xwininfo -id "$w" 2>/dev/null | grep -q 'IsViewable' && { echo "$((w))"; return 0; }
    done
    [ $SECONDS -lt $end ] || return 1
    sleep 0.2
  done
}

# The box drawn in the game's own window shows in screenshot $1: its
# caption bar, its face, text on it.
window_box_shown() {
  local name=${1:-poll}
  [ "$(pixel "$name" 300 180)" = "28,60,120" ] && [ "$(pixel "$name" 45 240)" = "240,240,240" ] &&
    [ "$(dark_percent "$name" 56 200 500 40)" -ge 1 ]
}

# Dismisses the error box $1 with Return and waits for it to go.
dismiss_box() {
  local box=$1
  for _ in 1 2 3 4 5; do
    xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key --clearmodifiers Return
    for _ in $(seq 20); do
      xwininfo -id "$box" >/dev/null 2>&1 || return 0
      xwininfo -id "$box" 2>/dev/null | grep -q 'IsViewable' || return 0
      sleep 0.1
    done
  done
  fail "the error box did not go away"
}

# Bytes of a file as space-separated decimals.
bytes_of() {
  od -An -v -tu1 "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}

# Writes a file from space-separated decimal bytes.
write_bytes() {
  local file=$1
  shift
  local b out=""
  for b in "$@"; do out+=$(printf '\\%03o' "$b"); done
  printf "$out" >"$file"
}

# The save file the game writes when it starts without one: options 0 0 1 1 0,
# then FOX 5000 26, BOX 4000 20, DOG 3000 15, CAT 2000 10, BEL 1000 5 for
# each of the four levels.
default_save_bytes() {
  local out="0 0 1 1 0" _
  for _ in 0 1 2 3; do
    out+=" 136 19 0 0 5 14 23 26 160 15 0 0 1 14 23 20 184 11 0 0 3 14 6 15"
    out+=" 208 7 0 0 2 0 19 10 232 3 0 0 1 4 11 5"
  done
  echo "$out"
}

# --- Desktops: mode switching, a window manager, a Wayland compositor. ---

WM_PID=""
WESTON_PID=""
cleanup_desktop() {
  [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null || true
  [ -n "$WESTON_PID" ] && kill "$WESTON_PID" 2>/dev/null || true
  cleanup
}
trap cleanup_desktop EXIT

# Xvfb that keeps what clients set up (-noreset: an added mode survives the
# first client's exit), on a display it picks itself; $1 the screen size,
# further arguments go to Xvfb.
start_x_keeping() {
  local size=$1
  shift
  # A Wayland session's own socket would make the game take this X server for Xwayland.
  unset WAYLAND_DISPLAY
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset "$@" \
    3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    if [ -s "$WORK/display" ]; then
      export DISPLAY=:$(head -n1 "$WORK/display")
      xdpyinfo >/dev/null 2>&1 && return 0
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  fail "no X server"
}

# On the X server started last: openbox when $1 names it, a portable copy
# of the game started in its window, up to the title.
start_on_desktop() {
  [ "$1" = openbox ] && start_wm
  install_copy
  export XDG_CONFIG_HOME=$WORK/config
  start_game
  wait_title_in 30 client 1
}

# Ends the window manager, if any, and the X server.
stop_desktop() {
  [ -n "$WM_PID" ] && { kill "$WM_PID"; wait "$WM_PID" 2>/dev/null || true; WM_PID=""; }
  kill "$XVFB_PID"
  wait "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=""
}

# A real 640×480 mode the game can switch to (read by SDL at its start).
add_640_mode() {
  xrandr --newmode "640x480_60" 23.18 640 656 720 800 480 481 484 497 -HSync +Vsync
  xrandr --addmode screen 640x480_60
}

screen_size() {
  xrandr | sed -n 's/.*current \([0-9]*\) x \([0-9]*\),.*/\1x\2/p'
}

# openbox, once it has announced itself on the root window.
start_wm() {
  openbox --sm-disable >"$WORK/wm.log" 2>&1 &
  WM_PID=$!
  wait_until 5 wm_announced || fail "openbox did not start"
}
wm_announced() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Outer frame of the game's window on the root window: "X Y W H" (the
# client's when no window manager frames it).
frame_geometry() {
  local l=0 r=0 t=0 b=0 ext x y w h
  ext=$(xprop -id "$WID" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
  [ -n "$ext" ] && IFS=, read -r l r t b <<<"$ext"
  read -r x y w h < <(xwininfo -id "$WID" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# weston nested in the X server, for Wayland clients (further arguments go to
# weston): WAYLAND_DISPLAY is set for the game; WESTON_WID is the X window it
# draws into.
start_weston() {
  export XDG_RUNTIME_DIR=$WORK/xdg
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 0700 "$XDG_RUNTIME_DIR"
  local name=tilkana-e2e-$$-$SECONDS
  weston --backend=x11-backend.so --use-pixman --idle-time=0 --socket="$name" \
    --width=1024 --height=768 "$@" >"$WORK/weston.log" 2>&1 &
  WESTON_PID=$!
  WESTON_WID=""
  for _ in $(seq 100); do
    if [ -S "$XDG_RUNTIME_DIR/$name" ]; then
      WESTON_WID=$(xdotool search --classname "^weston-" 2>/dev/null | head -n1 || true)
      [ -n "$WESTON_WID" ] && break
    fi
    kill -0 "$WESTON_PID" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$WESTON_WID" ] || { cat "$WORK/weston.log" >&2; fail "weston did not start"; }
  WESTON_NAME=$name
}

# Starts the game as a Wayland client of that weston (no DISPLAY at all).
start_game_wayland() {
  : >"$GAME_LOG"
  (cd / && unset LANGUAGE LC_ALL LC_MESSAGES && export LANG="$GAME_LANG" &&
    exec env -u DISPLAY WAYLAND_DISPLAY="$WESTON_NAME" SDL_VIDEODRIVER=wayland "$@" \
    "$GAME_DIR/tilkana" ${GAME_ARGS[@]+"${GAME_ARGS[@]}"} >>"$GAME_LOG" 2>&1) &
  GAME_PID=$!
  GAME_STATUS=""
  sleep 0.5
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended at start"
}

# Screenshot of the whole X screen as $WORK/NAME.png.
shot_root() {
  import -window root "$WORK/$1.png"
}

# The game's picture out of the screen region (x, y) at n times its size, as
# $WORK/NAME.png at 640×480 (one pixel of each n×n block); $WORK/NAME-big.png
# keeps the region as it was.
shot_region() {
  local name=$1 x=$2 y=$3 n=$4 from=${5:-root}
  import -window "$from" -crop "$((640 * n))x$((480 * n))+$x+$y" +repage "$WORK/$name-big.png"
  convert "$WORK/$name-big.png" -sample 640x480 "$WORK/$name.png"
}

# Pixels of the n×n blocks of $WORK/NAME-big.png that differ from their block's
# first pixel: 0 when every game pixel became one whole block.
block_faults() {
  local name=$1 n=$2
  convert "$WORK/$name.png" -sample "$((640 * n))x$((480 * n))" "$WORK/$name-blocks.png"
  compare -metric AE "$WORK/$name-big.png" "$WORK/$name-blocks.png" null: 2>&1 || true
}

# Waits up to $1 seconds until the title shows in the region shot_region
# takes with the further arguments ("client" for the window's present origin).
wait_title_in() {
  local limit=$1
  shift
  local end=$((SECONDS + limit))
  while [ $SECONDS -lt $end ]; do
    # "client": wherever the window is now; a window manager may still be
    # placing it when the wait begins.
    if [ "$1" = client ]; then shot_region poll $(client_origin) "${@:2}"; else shot_region poll "$@"; fi
    is_title poll && { cp "$WORK/poll.png" "$WORK/title.png"; return 0; }
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for the title"
    sleep 0.2
  done
  fail "no title screen"
}

# The client area's origin on the root window, as xwininfo sees it (under a
# window manager's frame too).
client_origin() {
  xwininfo -id "$WID" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}'
}
