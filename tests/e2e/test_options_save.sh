# SPDX-License-Identifier: MIT
# Options changed on the options screen reach the save file at exit and come
# back at the next start; the ranking view shows the saved table. No audio
# device at all.
source "$(dirname "$0")/lib.sh"

parts="bmp:$(picture mo00)"
back="bmp:$(picture mo03)"

# Row of the options cursor in screenshot $1 (its left tip covers x 242..249).
options_cursor_row() {
  local k
  for k in 0 1 2 3 4 5; do
    if [ "$(region_diff "$1" 242 $((125 + 50 * k)) 8 32 "$back" 242 $((125 + 50 * k)))" != 0 ]; then
      echo "$k"
      return 0
    fi
  done
  echo -1
}
is_options() {
  [ "$(region_diff "${1:-poll}" 0 0 64 32 "$parts" 256 424)" = 0 ] &&
    [ "$(region_diff "${1:-poll}" 250 125 64 32 "$parts" 0 488)" = 0 ]
}
open_options() {
  press Down
  press Down
  press Down
  press z
  wait_until 3 is_options poll || fail "no options screen"
  cp "$WORK/poll.png" "$WORK/options.png"
  [ "$(options_cursor_row options)" = 0 ] || fail "options cursor not on the screen mode item"
}
# Values shown: screen mode, music, sound effects, joystick, by their source.
expect_values() {
  local name=$1 full=$2 music=$3 sound=$4 joy=$5
  expect_region "screen mode value" "$name" 340 125 96 32 "$parts" 320 $((488 + 32 * full))
  expect_region "music value" "$name" 340 175 32 32 "$parts" $((32 * music)) 520
  expect_region "sound value" "$name" 340 225 48 32 "$parts" $((96 + 45 * sound)) 520
  expect_region "joystick value" "$name" 340 275 48 32 "$parts" $((192 + 45 * joy)) 520
}

start_x
install_copy
start_game
wait_title 15
step "title; to the options"
open_options
expect_values options 0 1 1 0
for i in 0 1 2 3 4; do
  expect_region "label of item $i" options 250 $((125 + 50 * i)) 64 32 "$parts" $((64 * i)) 488
done
expect_region "back label" options 250 375 64 32 "$parts" 320 424

# Up on the first item wraps to the back item, Down wraps back.
press Up
shot wrap
[ "$(options_cursor_row wrap)" = 5 ] || fail "Up on the first item: row $(options_cursor_row wrap)"
press Down

# Sound effects off, music 1 → 2.
press Down
press Down
press z
press Up
press z
shot changed
[ "$(options_cursor_row changed)" = 1 ] || fail "cursor not on the music item"
expect_values changed 0 2 0 0

# Back to the title (cursor on level 0), then exit.
for _ in 1 2 3 4; do press Down; done
press z
wait_title 3
[ "$(title_cursor_row title)" = 0 ] || fail "title cursor after the options"
press Up
press z
expect_clean_exit 10

want="0 0 0 2 0 $(default_save_bytes | cut -d' ' -f6-)"
got=$(bytes_of "$GAME_DIR/data.ktn")
[ "$got" = "$want" ] || fail "save file: $got"
[ "$(echo "$got" | cut -d' ' -f1-13)" = "0 0 0 2 0 136 19 0 0 5 14 23 26" ] || fail "save head: $got"

# The next start shows the saved options.
step "second start, with the saved options"
start_game
wait_title 15
open_options
expect_values options 0 2 0 0

# The ranking view of level 0 reads FOX 005000 ALL on its first row; three
# Confirm go through levels 0..2 and back to the options, cursor on ranking.
for _ in 1 2 3 4; do press Down; done
press z
shot rank0
expect_region "level 0 caption" rank0 0 0 64 32 "$parts" 360 300
for j in 0 1 2; do
  g=$(echo "5 14 23" | cut -d' ' -f$((j + 1)))
  expect_region "name glyph $j" rank0 $((380 + 16 * j)) 120 16 32 "$parts" $((16 * (g % 15))) $((392 + 32 * (g / 15)))
done
expect_region "ALL" rank0 496 120 16 32 "$parts" 0 392
expect_region "score digit 5" rank0 272 120 16 32 "$parts" 80 360
press z
shot rank1
expect_region "level 1 caption" rank1 0 0 64 32 "$parts" 360 332
press z
press z
wait_until 3 is_options poll || fail "not back on the options after three levels"
[ "$(options_cursor_row poll)" = 4 ] || fail "options cursor not on the ranking item"

press Down
press z
wait_title 3
press Up
press z
expect_clean_exit 10
[ "$(bytes_of "$GAME_DIR/data.ktn")" = "$want" ] || fail "save file changed by a run that changed nothing"
echo "PASS"
