# SPDX-License-Identifier: MIT
# On a 4K screen the window is three times the picture, every game pixel a
# 3×3 block; Ctrl and − make it twice, Ctrl and + back, and the choice is
# remembered in the settings file. No audio device at all.
source "$(dirname "$0")/lib.sh"

install_copy
# The command line: an unknown option is one line and status 2; --help lists the options.
status=0
"$GAME_DIR/tilkana" --bogus >"$WORK/out" 2>"$WORK/err" || status=$?
[ "$status" = 2 ] || fail "--bogus: status $status"
[ "$(cat "$WORK/err")" = "tilkana: unknown option '--bogus'" ] || fail "--bogus: $(cat "$WORK/err")"
[ ! -s "$WORK/out" ] || fail "--bogus printed on stdout"
"$GAME_DIR/tilkana" --help >"$WORK/out" || fail "--help failed"
for o in --fullscreen --window "--scale N|auto" "--questions DIR" --version; do
  grep -q -- "$o" "$WORK/out" || fail "--help does not list $o"
done

start_x_keeping 3840x2160
export XDG_CONFIG_HOME=$WORK/config

start_game
expect_size 1920x1440 "3840×2160 by default"
# A good neighbour: no request to switch the desktop's compositor off.
xprop -id "$WID" _NET_WM_BYPASS_COMPOSITOR | grep -Eq 'not found|no such atom' ||
  fail "the window asks to bypass the compositor: $(xprop -id "$WID" _NET_WM_BYPASS_COMPOSITOR)"
wait_title_in 30 client 3
[ "$(block_faults poll 3)" = 0 ] || fail "3×: pixels are not whole 3×3 blocks"
# Centred once its size changes.
xdotool keydown ctrl; press minus; xdotool keyup ctrl
expect_size 1280x960 "Ctrl+−"
sleep 0.3
read -r x y < <(client_origin)
[ "$x $y" = "1280 600" ] || fail "2× window at $x,$y"
shot_region two "$x" "$y" 2
is_title two || fail "2×: no title"
[ "$(block_faults two 2)" = 0 ] || fail "2×: pixels are not whole 2×2 blocks"
# The cursor still moves: the game's own coordinates are unchanged.
press Down
shot_region down "$x" "$y" 2
[ "$(title_cursor_row down)" = 1 ] || fail "2×: cursor on row $(title_cursor_row down)"
press Up
press Up
press z
expect_clean_exit 10
grep -qx 'scale=2' "$XDG_CONFIG_HOME/tilkana/settings" || fail "scale not remembered"

# The next start is 2×; a damaged settings file gives the default and one warning.
start_game
expect_size 1280x960 "remembered"
close_window
expect_clean_exit 10
printf 'scale=7\n' >"$XDG_CONFIG_HOME/tilkana/settings"
GAME_ARGS=()
start_game
expect_size 1920x1440 "damaged settings"
grep -q "tilkana: settings file .* is damaged" "$GAME_LOG" || fail "no warning for a damaged file"
close_window
expect_clean_exit 10
# --scale over the file.
GAME_ARGS=(--scale 1)
start_game
expect_size 640x480 "--scale 1"
close_window
expect_clean_exit 10
echo "PASS"
