# SPDX-License-Identifier: MIT
# A player's own set, installed with the question tool, is what a level-0
# round asks; --questions plays another folder's set for one session; after
# a reset the round asks the game's own questions again.
source "$(dirname "$0")/lib.sh"

TOOL=$BUILD_DIR/tilkana-questions
XDG=$WORK/xdg
parts="bmp:$(picture mo00)"

# The stage number reads 02.
second_question() {
  [ "$(region_diff poll 430 420 16 32 "$parts" 0 360)" = 0 ] &&
    [ "$(region_diff poll 446 420 16 32 "$parts" 32 360)" = 0 ] && question_shown poll
}

# The first candidate's box of screenshot $1, as $WORK/$2.png.
first_candidate() { convert "$WORK/$1.png" -crop 44x44+428+33 +repage "$WORK/$2.png"; }

# The first two questions of a level-0 round: candidates $1-1 and $1-2, the
# first candidate alone $1-1f and $1-2f.
two_questions() {
  local name=$1
  shift
  start_game XDG_DATA_HOME="$XDG" "$@"
  wait_title 15
  press z
  wait_until 8 question_shown poll || fail "$name: no first question"
  sleep 0.3
  shot "$name-q1"
  candidates "$name-q1" "$name-1"
  first_candidate "$name-q1" "$name-1f"
  press z  # whichever the cursor is on
  wait_until 10 second_question || fail "$name: no second question"
  sleep 0.3
  shot "$name-q2"
  candidates "$name-q2" "$name-2"
  first_candidate "$name-q2" "$name-2f"
  close_window
  expect_clean_exit 10
}

# 25 questions of birds, each its own: 鳥 first, then three of five other
# birds. Every question of this set shows 鳥 as its first candidate.
others=(島 烏 鳴 嶋 鶏)
n=0
for a in 0 1 2 3 4; do
  for b in 0 1 2 3 4; do
    for c in 0 1 2 3 4; do
      [ $a != $b ] && [ $a != $c ] && [ $b != $c ] && [ $n -lt 25 ] || continue
      echo "鳥${others[a]}${others[b]}${others[c]}"
      n=$((n + 1))
    done
  done
done >"$WORK/birds.txt"
XDG_DATA_HOME=$XDG "$TOOL" install "$WORK/birds.txt" --level 0 >"$WORK/tool.log" 2>&1 ||
  fail "install: $(cat "$WORK/tool.log")"
XDG_DATA_HOME=$XDG "$TOOL" list | grep -q "^level 0  player's own  $XDG/tilkana/data/00.rem$" ||
  fail "list does not show the player's set"

start_x
install_copy

two_questions own
same own-1f own-2f || fail "the player's set: the second question's first candidate is not 鳥"

XDG_DATA_HOME=$XDG "$TOOL" reset --level 0 >/dev/null || fail "reset"
[ ! -e "$XDG/tilkana/data/00.rem" ] || fail "reset left the player's file"

# One session from another folder, through a wrapper: the game finds its
# data from its own path, not the wrapper's.
mkdir -p "$WORK/session" "$WORK/wrapper"
"$TOOL" encode "$WORK/birds.txt" "$WORK/session/00.rem" || fail "encode"
ln -s "$GAME_DIR/lc" "$WORK/wrapper/lc"
printf '#!/bin/sh\nexec "%s" --questions "%s"\n' "$GAME_DIR/tilkana" "$WORK/session" \
  >"$WORK/wrapper/tilkana"
chmod +x "$WORK/wrapper/tilkana"
real_dir=$GAME_DIR
GAME_DIR=$WORK/wrapper
two_questions session
GAME_DIR=$real_dir
same session-1f own-1f || fail "--questions: not the folder's set"

two_questions game
same game-1f own-1f && fail "after the reset the round still asks the player's set"
same game-1 game-2 && fail "the game's own set: two questions with the same candidates"
echo "PASS"
