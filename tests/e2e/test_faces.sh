# SPDX-License-Identifier: MIT
# The typefaces in the real game. face=hand draws the questions in the
# handwritten face; on the review S shows the answer's stroke order, every
# stroke numbered, at 1× and at 3×, and S again brings the details back.
# Then a machine with the gothic but no mincho (fontconfig given only the
# gothic's and DejaVu's folders) and face=mincho: one line naming the
# package, no box, and the questions drawn all the same. Audio through
# SDL's dummy driver.
#   FACE_SHOTS=DIR keeps the screenshots there.
source "$(dirname "$0")/lib.sh"

cream="255,246,224"
ctrl_key() { xdotool keydown ctrl; press "$1"; xdotool keyup ctrl; }
# The stroke-order square of the review's panel.
square=(366 74 256 256)

install_copy
start_x_keeping 2560x1600
printf 'face=hand\n' >"$XDG_CONFIG_HOME/tilkana/settings"  # and the review on
GAME_ARGS=(--scale 1)
start_game SDL_AUDIODRIVER=dummy
expect_size 640x480 "--scale 1"
wait_title 30
press z
wait_until 6 question_shown poll || fail "no first question"
cp "$WORK/poll.png" "$WORK/question-hand.png"
step "answering until the round ends"
answer_until_end 60
if ! wait_until 5 is_review poll; then
  is_ranking poll || fail "neither the review nor the name entry after the round"
  enter_name
  wait_until 8 is_review poll || fail "no review after the name entry"
fi
sleep 0.3
shot review-1x
step "S: the stroke order"
press s
sleep 0.4
shot strokes-1x
is_review strokes-1x || fail "S left the review"
[ "$(pixel strokes-1x 367 75)" = "$cream" ] || fail "no stroke-order square"
ink=$(dark_percent strokes-1x "${square[@]}")
[ "$ink" -ge 2 ] && [ "$ink" -le 40 ] || fail "the square holds $ink % ink, not a numbered kanji"
changed=$(region_diff strokes-1x "${square[@]}" "$WORK/review-1x.png" "${square[0]}" "${square[1]}")
[ "$changed" -gt 1000 ] || fail "S changed only $changed pixels of the panel"

# 3×: every game pixel a 3×3 block, the same stroke order.
ctrl_key plus
ctrl_key plus
expect_size 1920x1440 "Ctrl++ twice"
sleep 0.4
shot_region strokes-3x $(client_origin) 3
[ "$(block_faults strokes-3x 3)" = 0 ] || fail "3×: pixels are not whole 3×3 blocks"
same strokes-1x strokes-3x || fail "3×: not the picture shown at 1×"
ctrl_key minus
ctrl_key minus
expect_size 640x480 "Ctrl+− twice"
sleep 0.4

press s
sleep 0.4
shot details
same details review-1x || fail "S again: not the details as they were"
grep -q "stroke-order" "$GAME_LOG" && fail "the stroke-order face was reported missing"
if [ -n "${FACE_SHOTS:-}" ]; then
  mkdir -p "$FACE_SHOTS"
  cp "$WORK/question-hand.png" "$WORK/review-1x.png" "$WORK/strokes-1x.png" \
    "$WORK/strokes-3x-big.png" "$FACE_SHOTS/"
fi
press z
wait_title 8
press Up
press z
expect_clean_exit 10

step "no mincho installed"
cat >"$WORK/fonts.conf" <<'CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/opentype/ipafont-gothic</dir>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
</fontconfig>
CONF
printf 'face=mincho\nreview=off\n' >"$XDG_CONFIG_HOME/tilkana/settings"
start_game FONTCONFIG_FILE="$WORK/fonts.conf" SDL_AUDIODRIVER=dummy
wait_title 30
grep -q -F "mincho face (IPAMincho) is not installed" "$GAME_LOG" || fail "no word of the missing mincho"
grep -q -F "install fonts-ipafont-mincho" "$GAME_LOG" || fail "the message does not name the package"
[ "$(grep -c . "$GAME_LOG")" = 1 ] || fail "more than one line"
find_box 0 >/dev/null && fail "a box for a missing face"
press z
wait_until 6 question_shown poll || fail "no question drawn without the mincho"
close_window
expect_clean_exit 10
echo "ok: $(cat "$GAME_LOG")"
echo "PASS"
