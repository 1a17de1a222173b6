# SPDX-License-Identifier: MIT
# The keypad moves like the arrows in the real game, with NumLock off
# (KP_Up, KP_Down, KP_Left, KP_Right) and on (KP_8, KP_2, KP_4, KP_6): the
# title cursor, then the letters of a name; and Return, Space and the
# keypad's Enter confirm while Escape steps back, as Z and X do. Audio
# through SDL's dummy driver.
source "$(dirname "$0")/lib.sh"

parts="bmp:$(picture mo00)"
glyph_is() {
  local g=$4
  [ "$(region_diff "$1" "$2" "$3" 16 32 "$parts" $((16 * (g % 15))) $((392 + 32 * (g / 15))))" = 0 ]
}
numlock_is() { xset q | grep -q "Num Lock: *$1"; }
expect_row() {
  shot "$1"
  [ "$(title_cursor_row "$1")" = "$2" ] || fail "$1: cursor on row $(title_cursor_row "$1"), not $2"
}

start_x
install_copy
# Level 0's rows all score 0, so any result ranks and the name entry follows.
level0=""
for r in 0 1 2 3 4; do level0+=" 0 0 0 0 $r $r $r 0"; done
write_bytes "$GAME_DIR/data.ktn" 0 0 1 0 0 $level0 $(default_save_bytes | cut -d' ' -f46-)

start_game SDL_AUDIODRIVER=dummy
wait_title 15
numlock_is off || xdotool key Num_Lock
numlock_is off || fail "NumLock will not go off"
press KP_Down
expect_row kp-down 1
press KP_Up
expect_row kp-up 0

xdotool key Num_Lock
numlock_is on || fail "NumLock will not go on"
press KP_2
expect_row kp-2 1
press KP_8
expect_row kp-8 0

press z
answer_until_end 50
sleep 0.5
shot entry
is_ranking entry || fail "no name entry"
glyph_is entry 380 120 0 || fail "the new row does not start at A"
press KP_6
press KP_6
shot kp-6
glyph_is kp-6 380 120 2 || fail "KP_6 twice (NumLock on) does not give C"
xdotool key Num_Lock
numlock_is off || fail "NumLock will not go off"
press KP_Left
shot kp-left
glyph_is kp-left 380 120 1 || fail "KP_Left (NumLock off) does not give B"
press KP_4
press KP_Right
shot kp-right
glyph_is kp-right 380 120 1 || fail "KP_4 then KP_Right does not come back to B"

press Return
shot return
glyph_is return 396 120 1 || fail "Return does not carry B to the second letter"
press Escape
shot escape
glyph_is escape 396 120 28 || fail "Escape does not blank the second letter"
press space
shot space
glyph_is space 396 120 1 || fail "Space does not carry B to the second letter"
press KP_Enter
shot enter
glyph_is enter 412 120 1 || fail "the keypad's Enter does not carry B to the third letter"

close_window
expect_clean_exit 10
echo "PASS"
