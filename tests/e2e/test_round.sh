# SPDX-License-Identifier: MIT
# A whole round at level 0 in the real game: the opening, the first question
# (numbers, candidates, a 3×3 panel of shuffled 120×120 tiles), answers until
# the round ends, the way back to the title and the save at exit. Also saves
# the README's screenshots. Audio through SDL's dummy driver.
source "$(dirname "$0")/lib.sh"

# DOCS_DIR=docs refreshes the README's screenshots; a plain run leaves the
# source tree alone (every run shows another question).
DOCS=${DOCS_DIR:-}
parts="bmp:$(picture mo00)"

# The number drawn at (x0, 420) in screenshot $1 is the text $3.
expect_number() {
  local name=$1 x0=$2 text=$3 k
  for ((k = 0; k < ${#text}; k++)); do
    expect_region "digit $k of $text at x $x0" "$name" $((x0 + 16 * k)) 420 16 32 \
      "$parts" $((16 * ${text:k:1})) 360
  done
}
number_is() {
  local name=$1 x0=$2 text=$3 k
  for ((k = 0; k < ${#text}; k++)); do
    [ "$(region_diff "$name" $((x0 + 16 * k)) 420 16 32 "$parts" $((16 * ${text:k:1})) 360)" = 0 ] ||
      return 1
  done
}

start_x
install_copy
start_game SDL_AUDIODRIVER=dummy
wait_title 15
step "title; starting a round at level 0"
[ "$(title_cursor_row title)" = 0 ] || fail "the cursor is not on level 0"

press z
# The opening: empty candidate boxes, 000000, 30 and 01 all through.
sleep 0.5
shot opening
for i in 0 1 2 3; do
  expect_region "empty candidate box $i" opening 420 $((25 + 80 * i)) 60 60 "$parts" 240 360
done
expect_region "score caption" opening 20 420 80 32 "$parts" 160 360
expect_region "time caption" opening 225 420 64 32 "$parts" 256 456
expect_region "stage caption" opening 350 420 80 32 "$parts" 320 456
expect_number opening 100 000000
expect_number opening 290 30
expect_number opening 430 01

wait_until 6 question_shown poll || fail "no first question"
step "first question"
cp "$WORK/poll.png" "$WORK/play.png"
expect_number play 100 000000
expect_number play 430 01
number_is play 290 30 || number_is play 290 29 || fail "time left is not 30 or 29"

# The panel is the question picture cut into 3×3 tiles of 120×120: each cell
# on screen is one cell of the picture (the panel background with the glyph
# over it) and every cell of the picture is shown once. The background's
# grain tells the cells apart: the right one differs only where the glyph
# covers it.
convert "$WORK/play.png" -crop 360x360+25+25 +repage -crop 120x120 +repage "$WORK/cell_%d.png"
convert "$parts" -crop 360x360+0+0 +repage -crop 120x120 +repage "$WORK/home_%d.png"
seen=""
for p in 0 1 2 3 4 5 6 7 8; do
  best=-1 best_d=999999 second_d=999999
  for t in 0 1 2 3 4 5 6 7 8; do
    d=$(compare -metric AE "$WORK/cell_$p.png" "$WORK/home_$t.png" null: 2>&1 || true)
    if [ "$d" -lt "$best_d" ]; then
      second_d=$best_d best_d=$d best=$t
    elif [ "$d" -lt "$second_d" ]; then
      second_d=$d
    fi
  done
  # A cell that is nearly all glyph tells nothing; any other must match one
  # cell of the picture on at least half of its uncovered pixels.
  if [ "$best_d" -gt 13500 ]; then
    seen+=" ?"
    continue
  fi
  [ $((2 * (second_d - best_d))) -gt $((14400 - best_d)) ] ||
    fail "panel cell $p matches no tile ($best_d vs $second_d)"
  case " $seen " in *" $best "*) fail "tile $best shown twice" ;; esac
  seen+=" $best"
  known=$((${known:-0} + 1))
done
echo "tiles by cell:$seen"
[ "${known:-0}" -ge 6 ] || fail "only ${known:-0} panel cells told apart"

if [ -n "$DOCS" ]; then
  mkdir -p "$DOCS"
  cp "$WORK/title.png" "$DOCS/title.png"
  cp "$WORK/play.png" "$DOCS/play.png"
fi

# Answer until the round ends. Each answer runs 1.5 s; mostly wrong answers
# end it in a game over. A result that ranks goes to the name entry.
step "answering until the round ends"
answer_until_end 50
# Scene 5 holds the table for 2 s; the name entry stays until three Z.
if ! wait_until 4 is_title poll; then
  is_ranking poll || fail "neither the title nor the name entry after the round"
  echo "result ranked: name entry"
  enter_name
  wait_title 8
fi
step "round over; back to the title"
wait_title 2
[ "$(title_cursor_row title)" = 0 ] || fail "the cursor is not on level 0 after the round"

press Up
press z
expect_clean_exit 10
[ "$(stat -c %s "$GAME_DIR/data.ktn")" = 165 ] || fail "save file size"
echo "PASS"
