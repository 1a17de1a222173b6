# SPDX-License-Identifier: MIT
# Full screen on a display that really has a 640×480 mode (Xvfb with one
# added through RandR), under openbox and without a window manager: the
# screen switches, the window covers it from (0, 0), and the desktop comes
# back on toggle-off, exit, SIGTERM and SIGINT. No audio device at all.
source "$(dirname "$0")/lib.sh"

parts="bmp:$(picture mo00)"

expect_screen() {
  local want=$1 what=$2
  for _ in $(seq 30); do
    [ "$(screen_size)" = "$want" ] && return 0
    sleep 0.1
  done
  fail "$what: screen $(screen_size), not $want"
}

# Full screen: 640×480, the window from (0, 0) over all of it, and the
# screen exactly the game's frame of before.
expect_covering() {
  local what=$1
  expect_screen 640x480 "$what"
  sleep 0.5
  [ "$(frame_geometry)" = "0 0 640 480" ] || fail "$what: window at $(frame_geometry)"
  shot_root "$2"
  expect_region "$what: the whole screen" "$2" 0 0 640 480 "$WORK/title.png" 0 0
}

# A window again: the desktop's size, the frame centred to the pixel.
expect_centred() {
  local what=$1 x y w h
  expect_screen 1024x768 "$what"
  sleep 0.5
  read -r x y w h < <(frame_geometry)
  [ "$x" = $(((1024 - w) / 2)) ] && [ "$y" = $(((768 - h) / 2)) ] ||
    fail "$what: frame $w×$h at $x,$y is not centred"
  geometry=$(xwininfo -id "$WID" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w"x"h}')
  [ "$geometry" = 640x480 ] || fail "$what: client area $geometry"
}

run_desktop() {
  local wm=$1
  start_x_keeping 1024x768
  add_640_mode
  start_on_desktop "$wm"

  # F11 goes through the game's own option: on, off, on.
  press F11
  expect_covering "$wm: F11" full
  press F11
  expect_centred "$wm: F11 again"
  # Alt+Enter does the same.
  xdotool keydown alt; press Return; xdotool keyup alt
  expect_covering "$wm: Alt+Enter" full2

  # Exit while full screen: the desktop comes back, and full screen is saved.
  press Up
  press z
  expect_clean_exit 10
  expect_screen 1024x768 "$wm: exit"
  [ "$(bytes_of "$GAME_DIR/data.ktn" | cut -d' ' -f1)" = 1 ] || fail "full screen not saved"

  # The saved option starts full screen; SIGTERM and SIGINT give the desktop back.
  for sig in TERM INT; do
    start_game
    expect_screen 640x480 "$wm: start full screen"
    sleep 3
    kill -$sig "$GAME_PID"
    wait_game 10
    expect_screen 1024x768 "$wm: SIG$sig"
  done

  # --window starts in a window over the saved option.
  GAME_ARGS=(--window)
  start_game
  GAME_ARGS=()
  wait_title_in 30 client 1
  # The form's own place at start.
  [ "$(frame_geometry | cut -d' ' -f1,2)" = "241 117" ] || fail "$wm: --window: at $(frame_geometry)"
  press Up
  press z
  expect_clean_exit 10
  [ "$(bytes_of "$GAME_DIR/data.ktn" | cut -d' ' -f1)" = 0 ] || fail "--window not kept"
  stop_desktop
}

run_desktop openbox
run_desktop none
echo "PASS"
