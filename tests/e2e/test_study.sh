# SPDX-License-Identifier: MIT
# The study screen in the real game: the title names its key, S opens the
# map, the arrows move its cursor, P starts a practice round that runs to
# its end and its review, and Z there comes back to the map, X to the
# title. Then --study opens the map at once. Audio through SDL's dummy
# driver.
#   STUDY_SHOTS=DIR keeps the screenshots there.
source "$(dirname "$0")/lib.sh"

cream="255,246,224"
# The cursor's frame around cell $2 of the level-0 map (20 px cells, 16 a
# row, from (16, 52)) in screenshot $1.
map_cursor_at() {
  local x=$((16 + 20 * ($2 % 16) - 3)) y=$((52 + 20 * ($2 / 16) - 3))
  [ "$(pixel "$1" "$x" "$y")" = "$cream" ]
}
is_study() { map_cursor_at "${1:-poll}" 0 || map_cursor_at "${1:-poll}" 1; }
# The review's score caption (a cleared round's "ALL" runs into the stage
# caption, which is_review also looks at).
is_cleared_review() {
  [ "$(region_diff "${1:-poll}" 24 392 80 32 "bmp:$(picture mo00)" 160 360)" = 0 ]
}

install_copy
start_x
rm "$XDG_CONFIG_HOME/tilkana/settings"  # the review on, as players get it
GAME_ARGS=(--scale 1)
start_game SDL_AUDIODRIVER=dummy
wait_title 30
# The right-hand keys name S, from the parts sheet's study strip.
expect_region "the title's study key" title 400 459 200 21 "bmp:$(picture mo00)" 0 811

press s
wait_until 6 on_screen is_study poll || fail "S: no study screen"
cp "$WORK/poll.png" "$WORK/map.png"
map_cursor_at map 0 || fail "the map's cursor is not on its first cell"
press Right
sleep 0.2
shot moved
map_cursor_at moved 1 || fail "Right did not move the map's cursor"
map_cursor_at moved 0 && fail "Right left the cursor's frame on the first cell"

step "practice"
press p
wait_until 6 on_screen question_shown poll || fail "P: no practice question"
cp "$WORK/poll.png" "$WORK/practice.png"
# Confirm until the round's panel shows: a practice round always ends in
# its clear, having no clock to lose.
end=$((SECONDS + 120))
while :; do
  [ $SECONDS -lt $end ] || fail "the practice round did not end"
  shot poll
  [ "$(region_diff poll 25 25 180 180 "bmp:$(picture mo02)" 0 180)" = 0 ] && break
  is_study poll && fail "back on the study screen without the round's end"
  press z
  sleep 0.2
done
wait_until 8 on_screen is_cleared_review poll || fail "no review after practice"
cp "$WORK/poll.png" "$WORK/practice-review.png"
press z
wait_until 6 on_screen is_study poll || fail "the review did not go back to the study screen"
cp "$WORK/poll.png" "$WORK/back.png"
grep -q "	1	" "$GAME_DIR/progress.txt" 2>/dev/null || fail "no answers in the progress file"
head -n1 "$GAME_DIR/progress.txt" | grep -q "rounds	1$" || fail "progress: $(head -n1 "$GAME_DIR/progress.txt")"

press x
wait_title 8
press Up
press z
expect_clean_exit 10

step "--study"
GAME_ARGS=(--scale 1 --study)
start_game SDL_AUDIODRIVER=dummy
wait_until 30 on_screen is_study poll || fail "--study: no study screen"
press x
wait_title 8
press Up
press z
expect_clean_exit 10
if [ -n "${STUDY_SHOTS:-}" ]; then
  mkdir -p "$STUDY_SHOTS"
  cp "$WORK"/{title,map,moved,practice,practice-review,back}.png "$STUDY_SHOTS/"
fi
echo "PASS"
