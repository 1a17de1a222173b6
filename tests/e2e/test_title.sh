# SPDX-License-Identifier: MIT
# The real game reaches its title, moves the cursor and exits with status 0
# through the exit item, writing a fresh save file. No audio device at all.
source "$(dirname "$0")/lib.sh"

start_x
install_copy
start_game
wait_title 15

geometry=$(xwininfo -id "$WID" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w"x"h}')
[ "$geometry" = "640x480" ] || fail "client area is $geometry"

# The labels, copied from the parts sheet: levels 0 to 2, options, exit.
parts="bmp:$(picture mo00)"
for l in 0 1 2; do
  expect_region "level $l label" title 288 $((260 + 32 * l)) 64 32 "$parts" 360 $((300 + 32 * l))
done
expect_region "options label" title 288 356 64 32 "$parts" 256 424
expect_region "exit label" title 288 388 64 32 "$parts" 320 424
[ "$(title_cursor_row title)" = 0 ] || fail "the cursor is not on level 0"

# Down moves the cursor to row 1; Up twice wraps it to the exit item.
press Down
shot down
[ "$(title_cursor_row down)" = 1 ] || fail "Down: cursor on row $(title_cursor_row down)"
press Up
press Up
shot up
[ "$(title_cursor_row up)" = 4 ] || fail "Up twice: cursor on row $(title_cursor_row up)"

press z
expect_clean_exit 10
# No sound card: the game says so itself, once; ALSA's probes stay quiet.
! grep -q '^ALSA lib' "$GAME_LOG" || fail "ALSA's messages reached the terminal"
[ -f "$GAME_DIR/data.ktn" ] || fail "no save file written"
[ "$(bytes_of "$GAME_DIR/data.ktn")" = "$(default_save_bytes)" ] || fail "save file: $(bytes_of "$GAME_DIR/data.ktn")"
echo "PASS"
