# SPDX-License-Identifier: MIT
# An X server with only its built-in fonts, where SDL cannot draw its box:
# the message shows in the game's own window, Return (or Z) takes it away
# and the game goes on as after the box; a close meanwhile is kept.
source "$(dirname "$0")/lib.sh"

# start_x, on a server that offers no core fonts but its own two.
mkdir -p "$WORK/bin"
printf '#!/bin/sh\nexec %s "$@" -fp built-ins\n' "$(command -v Xvfb)" >"$WORK/bin/Xvfb"
chmod +x "$WORK/bin/Xvfb"
PATH=$WORK/bin:$PATH start_x
xlsfonts 2>/dev/null | grep -q -v -E '^(fixed|cursor|6x13|-misc-fixed-.*)$' &&
  fail "the X server has more than its built-in fonts"

install_copy
printf 'this is no question file\n' >"$GAME_DIR/data/00.rem"
start_game SDL_AUDIODRIVER=dummy
wait_title 15

# A round that cannot be set up.
press z
wait_until 8 on_screen window_box_shown poll || fail "no box in the window"
cp "$WORK/poll.png" "$WORK/box.png"
grep -q -F "リストのインデックスが範囲を超えています" "$GAME_LOG" || fail "no line on stderr"
find_box 0 >/dev/null && fail "a box window of its own"
# The box waits: nothing goes on behind it.
sleep 1
shot still
window_box_shown still || fail "the box went away by itself"
press Return
wait_title 3 || fail "no title after Return"
press Down
shot down
[ "$(title_cursor_row down)" = 1 ] || fail "the title does not respond after the box"
echo "ok: Return takes the box away, the title answers"

# Again, taken away with Z: the title does not take that Z as its own.
press Up
press z
wait_until 8 on_screen window_box_shown poll || fail "no box the second time"
press z
wait_title 3 || fail "no title after Z"
shot after_z
[ "$(title_cursor_row after_z)" = 0 ] || fail "cursor moved"
window_box_shown after_z && fail "the box is back"
echo "ok: Z takes the box away"

# A third time, and the window is closed while the box shows.
press z
wait_until 8 on_screen window_box_shown poll || fail "no box the third time"
close_window
expect_clean_exit 10
[ "$(bytes_of "$GAME_DIR/data.ktn")" = "$(default_save_bytes)" ] || fail "save file"
echo "ok: a close ends the box and the game"

# A picture missing at start: the box on the black window; the window can
# then only be closed, and the save file stays untouched.
install_copy
rm "$GAME_DIR/lc/mo01.lc"
start_game
wait_until 8 on_screen window_box_shown poll || fail "no box at start"
press Return
sleep 0.5
shot after_start
[ "$(dark_percent after_start 0 0 640 480)" = 100 ] || fail "the box stayed on the window"
kill -0 "$GAME_PID" || fail "the game ended with the box"
close_window
expect_clean_exit 10
[ ! -e "$GAME_DIR/data.ktn" ] || fail "a save file was written after a failed start"
echo "ok: a failed start"
echo "PASS"
