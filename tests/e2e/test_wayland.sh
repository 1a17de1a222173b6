# SPDX-License-Identifier: MIT
# The game as a native Wayland client of weston (nested in Xvfb, drawing with
# pixman): the title shows, keys move the cursor, F11 leaves and re-enters
# full screen, the exit item ends the game with status 0 and writes the save.
# A compositor that dies under the game ends it as a close does, saving. On
# an output scaled by 2 the picture is drawn in sharp 2×2 blocks.
# Read back through the X window weston draws into; no audio device at all.
source "$(dirname "$0")/lib.sh"

start_x_keeping 2048x1536
start_weston
install_copy
export XDG_CONFIG_HOME=$WORK/config
# Full screen puts the picture at a known place: centred on weston's 1024×768
# (whole factors: the smooth fill has a test of its own).
GAME_ARGS=(--fullscreen --scale 1)
# Under the sanitizers: the Wayland stack keeps memory to the end (Mesa's EGL,
# unloaded by then, libdecor, libwayland), which no suppression can name; the
# same code's leaks are checked on X11 by the other tests.
start_game_wayland LSAN_OPTIONS=detect_leaks=0
GAME_ARGS=()
xdotool windowfocus "$WESTON_WID" 2>/dev/null || true
wait_title_in 20 192 144 1 "$WESTON_WID"
[ "$(title_cursor_row title)" = 0 ] || fail "the cursor is not on level 0"
import -window "$WESTON_WID" "$WORK/output.png"
max=$(convert "$WORK/output.png" -crop 192x768+0+0 +repage -format '%[fx:int(255*maxima)]' info:)
[ "$max" = 0 ] || fail "not black beside the picture"

press Down
shot_region down 192 144 1 "$WESTON_WID"
[ "$(title_cursor_row down)" = 1 ] || fail "Down: cursor on row $(title_cursor_row down)"

# F11: a window on weston's desktop, whose background shows at the edge.
press F11
sleep 1
import -window "$WESTON_WID" "$WORK/windowed.png"
[ "$(pixel windowed 2 700)" != "0,0,0" ] || fail "still full screen after F11"
press F11
sleep 1
wait_title_in 5 192 144 1 "$WESTON_WID" || fail "not full screen again"

press Up
press Up
shot_region up 192 144 1 "$WESTON_WID"
[ "$(title_cursor_row up)" = 4 ] || fail "Up twice: cursor on row $(title_cursor_row up)"
press z
expect_clean_exit 15
[ -f "$GAME_DIR/data.ktn" ] || fail "no save file written"
[ "$(bytes_of "$GAME_DIR/data.ktn" | cut -d' ' -f1)" = 1 ] || fail "full screen not saved"

step "the compositor dies under the game"
rm "$GAME_DIR/data.ktn"
GAME_ARGS=(--fullscreen --scale 1)
start_game_wayland LSAN_OPTIONS=detect_leaks=0
wait_title_in 20 192 144 1 "$WESTON_WID"
kill -9 "$WESTON_PID"
expect_clean_exit 15
[ -f "$GAME_DIR/data.ktn" ] || fail "no save file written when the compositor went"

step "an output scaled by 2"
start_weston --scale=2
GAME_ARGS=(--fullscreen --scale 1)
start_game_wayland LSAN_OPTIONS=detect_leaks=0
# 640×480 centred on the 1024×768 desktop, in device pixels: a compositor
# enlarging a 1× buffer would smooth the blocks.
wait_title_in 30 384 288 2 "$WESTON_WID"
kill -TERM "$GAME_PID"
expect_clean_exit 15
echo "PASS"
