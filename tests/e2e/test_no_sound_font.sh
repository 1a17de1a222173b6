# SPDX-License-Identifier: MIT
# No General MIDI sound font: the round plays without music, stderr says
# why once, and the music option stays as it was. SDL_FORCE_SOUNDFONTS makes
# SDL_mixer take the empty list whatever the game asks for.
source "$(dirname "$0")/lib.sh"

first_question_shown() { [ "$(dark_percent poll 420 105 60 60)" -ge 5 ]; }

start_x
install_copy
start_game SDL_AUDIODRIVER=dummy SDL_SOUNDFONTS=/nonexistent/none.sf2 SDL_FORCE_SOUNDFONTS=1
wait_title 15
press z
wait_until 8 on_screen first_question_shown || fail "no question"
find_box 0 >/dev/null && fail "an error box"
press z
sleep 1
find_box 0 >/dev/null && fail "an error box after an answer"
close_window
expect_clean_exit 10
n=$(grep -c "no General MIDI sound font" "$GAME_LOG" || true)
[ "$n" = 1 ] || fail "the missing sound font was told $n times"
# Music still on, tune 1.
[ "$(bytes_of "$GAME_DIR/data.ktn" | cut -d' ' -f4)" = 1 ] || fail "music option changed"

echo "PASS"
