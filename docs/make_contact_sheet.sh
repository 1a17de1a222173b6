#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Plays the built game under Xvfb and lays a screenshot of every screen into
# one picture, docs/contact_sheet.png, and refreshes the README's two
# pictures and the store listing's (docs/title.png, docs/play.png,
# docs/review.png, docs/study.png) from the same run.
#   docs/make_contact_sheet.sh [build/default/tilkana] [output folder] [LANG]
# LANG is the player's language, en_US.UTF-8 unless given (ja_JP.UTF-8
# shows the Japanese pictures).
# Needs xvfb, xdotool, imagemagick and x11-utils (./build.sh test installs
# them). Every run shows other questions, so the pictures change each time.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
BIN=$(realpath "${1:-$HERE/../build/default/tilkana}")
OUT=$(realpath "${2:-$HERE}")
[ -x "$BIN" ] || { echo "no game at $BIN: build it first" >&2; exit 1; }
source "$HERE/../tests/e2e/lib.sh" "$BIN"
GAME_LANG=${3:-en_US.UTF-8}

parts="bmp:$(picture mo00)"
panels="bmp:$(picture mo02)"
SHOTS=()
LABELS=()
keep() {  # keep screenshot $1 under the caption $2
  SHOTS+=("$WORK/$1.png")
  LABELS+=("$2")
}

is_options() { [ "$(region_diff "${1:-poll}" 250 125 64 32 "$parts" 0 488)" = 0 ]; }
both_panels() {  # panel row $1 of the panel sheet fills both quarters
  [ "$(region_diff poll 25 25 180 180 "$panels" 0 $((180 * $1)))" = 0 ] &&
    [ "$(region_diff poll 205 205 180 180 "$panels" 180 $((180 * $1)))" = 0 ]
}
# The mark over candidate 0 in screenshot $1, read where the sprites put
# it: "right" for the ring's top, "wrong" for the cross's middle.
mark_of() {
  local sprites="$GAME_DIR/lc/mo01.lc"
  if [ "$(pixel "$1" 450 28)" = "$(file_pixel "$sprites" 30 95)" ]; then
    echo right
  elif [ "$(pixel "$1" 450 55)" = "$(file_pixel "$sprites" 90 122)" ]; then
    echo wrong
  fi
}
# The study screen: the cursor's cream frame around one of the map's first
# two cells (20 px cells from (16, 52)).
is_study() {
  [ "$(pixel "${1:-poll}" 13 49)" = "255,246,224" ] || [ "$(pixel "${1:-poll}" 33 49)" = "255,246,224" ]
}
# The first cell of the level-0 map (16 a row) coloured other than never
# asked, in screenshot $1.
first_asked_cell() {
  local i
  for i in $(seq 0 239); do
    if [ "$(pixel "$1" $((16 + 20 * (i % 16) + 2)) $((52 + 20 * (i / 16) + 2)))" != "58,56,112" ]; then
      echo "$i"
      return
    fi
  done
  echo 0
}
name_entry() {  # the ranking picture that stays: the name entry
  is_ranking poll && sleep 2.6 && shot poll && is_ranking poll
}
leave_review() {  # the review that follows every round, left with Z
  wait_until 8 on_screen is_review poll || fail "no review after the round"
  press z
}

start_x
install_copy
# Options: window, keyboard, effects on, music 1, fourth level open (all
# four levels on the title). Level 0's rows hold no score at stage 0, so
# every result enters them.
level0=" 0 0 0 0 5 14 23 0 0 0 0 0 1 14 23 0 0 0 0 0 3 14 6 0"
level0+=" 0 0 0 0 2 0 19 0 0 0 0 0 1 4 11 0"
rest=$(default_save_bytes | cut -d' ' -f46-)
write_bytes "$GAME_DIR/data.ktn" 0 0 1 1 1 $level0 $rest

rm -f "$XDG_CONFIG_HOME/tilkana/settings"  # the review on, as players get it
GAME_ARGS=(--scale 1)  # the pictures at the game's own size
start_game SDL_AUDIODRIVER=dummy
# The logo: the last picture before the title.
for _ in $(seq 60); do
  shot poll
  is_title poll && break
  cp "$WORK/poll.png" "$WORK/logo.png"
  sleep 0.1
done
wait_title 10
keep logo "logo"
keep title "title"

# Options at row 4 with the fourth level open; then the values toggled.
for _ in 1 2 3 4; do press Down; done
press z
wait_until 3 on_screen is_options poll || fail "no options screen"
cp "$WORK/poll.png" "$WORK/options.png"
keep options "options"
press Down
press z
press Down
press z
press Down
press z
press Down
shot options2
keep options2 "options, values changed"
# Ranking view: level 0, then level 1 (its first row cleared the round).
press z
sleep 0.3
press z
sleep 0.3
shot ranking
keep ranking "ranking view, Z for the next level"
for _ in 1 2 3; do
  press z
  sleep 0.2
done
wait_until 3 on_screen is_options poll || fail "not back on the options"
# Put the values back, leave for the title.
press Up
press z
press Up
press z
press Up
press z
for _ in 1 2 3 4; do press Down; done
press z
wait_title 5

have_right="" have_wrong="" have_open=""
for round in 1 2 3 4 5 6 7 8; do
  press z
  if [ -z "$have_open" ]; then
    wait_until 6 on_screen both_panels 0 || fail "no opening panels"
    cp "$WORK/poll.png" "$WORK/opening.png"
    keep opening "round opening"
    have_open=1
  fi
  wait_until 6 on_screen question_shown poll || fail "no first question"
  [ "$round" = 1 ] && { cp "$WORK/poll.png" "$WORK/question.png"; keep question "level 0 question"; }
  # Answer candidate 0 until the round ends, keeping one right and one wrong
  # answer's picture.
  end=$((SECONDS + 60))
  while :; do
    [ $SECONDS -lt $end ] || fail "the round did not end"
    shot poll
    round_ended poll && break
    if question_shown poll; then
      press z
      sleep 0.25
      shot answer
      case "$(mark_of answer)" in
        right) [ -z "$have_right" ] && { cp "$WORK/answer.png" "$WORK/right.png"; have_right=1; } ;;
        wrong) [ -z "$have_wrong" ] && { cp "$WORK/answer.png" "$WORK/wrong.png"; have_wrong=1; } ;;
      esac
    fi
    sleep 0.2
  done
  if [ "$round" = 1 ]; then
    # Both panels of the ending if the screenshots catch them, else the first.
    cp "$WORK/poll.png" "$WORK/over.png"
    if wait_until 4 on_screen both_panels 2 || wait_until 1 on_screen both_panels 1; then
      cp "$WORK/poll.png" "$WORK/over.png"
    fi
    keep over "round ended"
  fi
  wait_until 6 on_screen is_ranking poll || fail "no ranking after the round"
  [ -n "$have_right" ] && [ -n "$have_wrong" ] && break
  # Not both marks yet: finish this name (or let the table pass) and play again.
  if name_entry; then
    enter_name
  fi
  leave_review
  wait_title 8
done
[ -n "$have_right" ] && [ -n "$have_wrong" ] || fail "no right and wrong answer in 8 rounds"
keep right "right answer"
keep wrong "wrong answer"

# Name entry: a result of the last round ranks.
sleep 0.3
shot entry
keep entry "name entry"
for _ in $(seq 19); do press Right; done  # T
press z
for _ in $(seq 11); do press Left; done  # I
press z
for _ in 1 2 3; do press Right; done  # L
sleep 0.3
shot entry2
keep entry2 "name entry, TIL typed"
press z
sleep 0.8
shot entered
keep entered "name entered"
wait_until 8 on_screen is_review poll || fail "no review after the name"
cp "$WORK/poll.png" "$WORK/review.png"
keep review "review of the round, Z to the title"
press z
wait_title 8
# The study screen, its map coloured by the rounds just played: the cursor
# moved onto a kanji those rounds asked.
press s
wait_until 6 on_screen is_study poll || fail "S: no study screen"
cell=$(first_asked_cell poll)
for _ in $(seq $((cell / 16))); do press Down; done
for _ in $(seq $((cell % 16))); do press Right; done
sleep 0.3
shot study
keep study "study screen: the map by memory"
press Tab
sleep 0.3
shot lookalikes
keep lookalikes "study screen: your look-alikes"
press x
wait_title 8
press Up
press z
expect_clean_exit 10

args=()
for i in "${!SHOTS[@]}"; do args+=(-label "${LABELS[$i]}" "${SHOTS[$i]}"); done
font=$(fc-match -f '%{file}' 'DejaVu Sans')
montage -font "$font" -pointsize 16 -background '#202020' -fill '#e0e0e0' "${args[@]}" \
  -tile 3x -geometry +6+6 "$OUT/contact_sheet.png"
cp "$WORK/title.png" "$OUT/title.png"
cp "$WORK/question.png" "$OUT/play.png"
cp "$WORK/review.png" "$OUT/review.png"
cp "$WORK/study.png" "$OUT/study.png"
echo "wrote $OUT/contact_sheet.png, title.png, play.png, review.png and study.png"
