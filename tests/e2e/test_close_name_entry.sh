# SPDX-License-Identifier: MIT
# A result that ranks goes to the name entry; closing the window there ends
# the game normally and saves the new row with the glyphs it holds at that
# moment. Audio through SDL's dummy driver, no music.
source "$(dirname "$0")/lib.sh"

parts="bmp:$(picture mo00)"

# The glyph drawn at (x, y) of screenshot $1 is glyph $4 of the letter strip.
glyph_is() {
  local g=$4
  [ "$(region_diff "$1" "$2" "$3" 16 32 "$parts" $((16 * (g % 15))) $((392 + 32 * (g / 15))))" = 0 ]
}
# Reads the $4 digits drawn from (x0, y) of screenshot $1.
read_number() {
  local name=$1 x0=$2 y=$3 width=$4 k d out=""
  for ((k = 0; k < width; k++)); do
    for d in 0 1 2 3 4 5 6 7 8 9; do
      if [ "$(region_diff "$name" $((x0 + 16 * k)) "$y" 16 32 "$parts" $((16 * d)) 360)" = 0 ]; then
        out+=$d
        continue 2
      fi
    done
    fail "no digit at ($((x0 + 16 * k)), $y)"
  done
  echo "$out"
}

start_x
install_copy
# Options: window, keyboard, effects on, no music, fourth level closed. Level
# 0's rows all score 0 at stage 0, named AAA, BBB, ... so that any result
# ranks first and the shift shows; levels 1..3 keep the defaults.
level0=""
for r in 0 1 2 3 4; do level0+=" 0 0 0 0 $r $r $r 0"; done
defaults=$(default_save_bytes)
rest=$(echo "$defaults" | cut -d' ' -f46-)
write_bytes "$GAME_DIR/data.ktn" 0 0 1 0 0 $level0 $rest
[ "$(stat -c %s "$GAME_DIR/data.ktn")" = 165 ] || fail "fixture size"

start_game SDL_AUDIODRIVER=dummy
wait_title 15
press z
# Answer at once, over and over: mostly wrong, four wrong answers end it.
step "answering until the round ends"
answer_until_end 50
sleep 0.5
shot entry
is_ranking entry || fail "no name entry"
step "name entry"
glyph_is entry 380 120 0 && glyph_is entry 396 120 28 && glyph_is entry 412 120 28 ||
  fail "the new row does not read A and two blanks"
score=$(read_number entry 240 120 6)
stage=$(read_number entry 504 120 2)
echo "result: score $score, stage $stage"
[ $((10#$stage)) -ge 1 ] && [ $((10#$stage)) -le 25 ] || fail "stage $stage"
# The old first row moved down to the second.
glyph_is entry 380 170 0 || fail "the old first row did not move down"

# A → C, then Confirm copies C to the second position.
press Right
press Right
press z
shot named
glyph_is named 380 120 2 && glyph_is named 396 120 2 && glyph_is named 412 120 28 ||
  fail "the name does not read C, C, blank"

close_window
expect_clean_exit 10
got=$(bytes_of "$GAME_DIR/data.ktn")
score=$((10#$score))
row0="$((score & 255)) $((score >> 8 & 255)) $((score >> 16 & 255)) 0 2 2 28 $((10#$stage))"
want="0 0 1 0 0 $row0"
for r in 0 1 2 3; do want+=" 0 0 0 0 $r $r $r 0"; done
want+=" $rest"
[ "$got" = "$want" ] || fail "save file: $got, want $want"
echo "PASS"
