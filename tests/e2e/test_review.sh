# SPDX-License-Identifier: MIT
# The review after a round in the real game: a round at level 0 ends (in a
# game over, mostly), the name entry or the table passes, and the review
# shows the round's kanji with its misses; the arrows move its cursor, it
# scales with the window like every screen (1× and 3×), and Z leaves it for
# the title. Then once more in English with no catalogue, where its texts
# stay Japanese and must be drawn in a face that has them. Audio through
# SDL's dummy driver.
#   REVIEW_SHOTS=DIR keeps the screenshots there.
source "$(dirname "$0")/lib.sh"

gold="240,200,90"
# The gold cursor frame around grid cell $2 of screenshot $1.
cursor_at() {
  local x=$((24 + 64 * ($2 % 5) - 4 + 30)) y=$((56 + 64 * ($2 / 5) - 4 + 1))
  [ "$(pixel "$1" "$x" "$y")" = "$gold" ]
}
ctrl_key() { xdotool keydown ctrl; press "$1"; xdotool keyup ctrl; }

install_copy
"$GAME_DIR/tilkana" --help | grep -q -- "--no-review" || fail "--help does not list --no-review"
start_x_keeping 2560x1600
rm "$XDG_CONFIG_HOME/tilkana/settings"  # the review on, as players get it
GAME_ARGS=(--scale 1)
start_game SDL_AUDIODRIVER=dummy
expect_size 640x480 "--scale 1"
wait_title 30
press z
wait_until 6 question_shown poll || fail "no first question"
step "answering until the round ends"
answer_until_end 60
# The name entry waits for three Z; the plain table passes by itself.
if ! wait_until 5 is_review poll; then
  is_ranking poll || fail "neither the review nor the name entry after the round"
  step "result ranked: name entry"
  enter_name
  wait_until 8 is_review poll || fail "no review after the name entry"
fi
step "the review"
cp "$WORK/poll.png" "$WORK/review-1x.png"
# The cursor starts on the first miss; Right moves it one cell on.
first=-1
for i in $(seq 0 24); do
  cursor_at review-1x "$i" && { first=$i; break; }
done
[ "$first" -ge 0 ] || fail "no cursor on the review's grid"
press Right
sleep 0.2
shot moved
cursor_at moved "$first" && fail "Right left the cursor on cell $first"
is_review moved || fail "Right left the review"

# 3×: every game pixel a 3×3 block, the same review.
ctrl_key plus
ctrl_key plus
expect_size 1920x1440 "Ctrl++ twice"
sleep 0.4
shot_region review-3x $(client_origin) 3
is_review review-3x || fail "3×: no review"
[ "$(block_faults review-3x 3)" = 0 ] || fail "3×: pixels are not whole 3×3 blocks"
ctrl_key minus
ctrl_key minus
expect_size 640x480 "Ctrl+− twice"
sleep 0.4

press z
wait_title 8
step "Z: back on the title"
[ "$(title_cursor_row title)" = 0 ] || fail "the cursor is not on level 0 after the review"
if [ -n "${REVIEW_SHOTS:-}" ]; then
  mkdir -p "$REVIEW_SHOTS"
  cp "$WORK/review-1x.png" "$WORK/moved.png" "$WORK/review-3x-big.png" "$REVIEW_SHOTS/"
fi
press Up
press z
expect_clean_exit 10
grep -q '^review' "$XDG_CONFIG_HOME/tilkana/settings" 2>/dev/null &&
  fail "the game wrote a review line the player never set"

# English asked for, but no catalogue: the texts stay Japanese, and so must
# their face. The heading and the key line then look as in the Japanese game.
step "English without its catalogue"
rm -rf "$GAME_DIR/locale"
GAME_LANG=en_US.UTF-8
start_game SDL_AUDIODRIVER=dummy
expect_size 640x480 "--scale 1"
wait_title 30
press z
wait_until 6 question_shown poll || fail "no first question"
answer_until_end 60
if ! wait_until 5 is_review poll; then
  enter_name
  wait_until 8 is_review poll || fail "no review after the name entry"
fi
for region in "280x18+24+28" "440x18+100+459"; do
  convert "$WORK/review-1x.png" -crop "$region" +repage "$WORK/ja.png"
  convert "$WORK/poll.png" -crop "$region" +repage "$WORK/en.png"
  same ja en || fail "without the catalogue the review's text at $region is not drawn as in Japanese"
done
press z
wait_title 8
press Up
press z
expect_clean_exit 10
echo "PASS"
