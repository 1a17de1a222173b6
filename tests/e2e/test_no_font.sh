# SPDX-License-Identifier: MIT
# No Japanese font (fontconfig with an empty configuration): the start fails
# at once like a missing picture, with a box that names the package to
# install, instead of a round frozen on its opening later. The save file
# stays as it was.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/bad_data.sh"

cat >"$WORK/fonts.conf" <<'CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig></fontconfig>
CONF

start_x
install_copy
write_bytes "$GAME_DIR/data.ktn" $SAVE
start_game FONTCONFIG_FILE="$WORK/fonts.conf" SDL_AUDIODRIVER=dummy
box=$(find_box 8) || fail "no error box"
grep -q -F "fonts-ipafont-gothic" "$GAME_LOG" || fail "the message does not name the package"
[ "$(grep -c . "$GAME_LOG")" = 1 ] || fail "more than one line"
dismiss_box "$box"
# No logo, no title: nothing runs after the failed start.
sleep 2
shot later
[ "$(dark_percent later 0 0 640 480)" = 100 ] || fail "the game went on past the start"
find_box 0 >/dev/null && fail "the box came back"
close_window
expect_clean_exit 10
expect_save_kept
echo "ok: $(cat "$GAME_LOG")"
echo "PASS"
