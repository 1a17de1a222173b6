# SPDX-License-Identifier: MIT
# A round at level 0 under Wine, from the title to its end and back: the
# first question draws its kanji in the shipped IPAGothic, answers run to
# the round's end, the name is taken and the save written on exit.
source "$(dirname "$0")/lib.sh"

start_x
install_copy
start_game
wait_title 30
press z
wait_until 10 on_screen question_shown poll || fail "no first question"
step "first question shown"
answer_until_end 90
step "round ended"
# The table holds for 2 s; a result that ranks goes to the name entry,
# which stays until three Z (a Z on the title would start a round).
if ! wait_until 6 on_screen is_title poll; then
  is_ranking poll || fail "neither the title nor the name entry after the round"
  enter_name
  wait_until 15 on_screen is_title poll || fail "not back on the title after the name"
fi
press Up
press z
expect_clean_exit 20
[ "$(stat -c %s "$GAME_DIR/data.ktn")" = 165 ] || fail "the save is not 165 bytes"
[ -s "$GAME_DIR/progress.txt" ] || fail "no progress file beside the game"
echo "PASS"
