# SPDX-License-Identifier: MIT
# tilkana.exe from the unzipped folder: its logo and its title frame are the
# Linux game's, pixel for pixel; the cursor moves; EXIT ends it with status
# 0 and writes the default save beside it, the same 165 bytes as on Linux.
source "$(dirname "$0")/lib.sh"

# The logo's frame: the picture once it has stood still for half a second.
logo_frame() {
  local name=$1 end=$((SECONDS + 20))
  shot "$name.a"
  while [ $SECONDS -lt $end ]; do
    sleep 0.5
    shot "$name.b"
    if same "$name.a" "$name.b" && [ "$(dark_percent "$name.b" 0 0 640 480)" -lt 100 ]; then
      cp "$WORK/$name.b.png" "$WORK/$name.png"
      return 0
    fi
    cp "$WORK/$name.b.png" "$WORK/$name.a.png"
  done
  fail "no still logo frame for $name"
}

start_x
install_copy
start_linux_game
logo_frame linux-logo
wait_title 15
cp "$WORK/title.png" "$WORK/linux-title.png"
kill "$GAME_PID" && wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""

start_game
logo_frame logo
same logo linux-logo || fail "the logo differs from Linux's: $(compare -metric AE "$WORK/logo.png" "$WORK/linux-logo.png" null: 2>&1)"
wait_title 30
same title linux-title || fail "the title differs from Linux's: $(compare -metric AE "$WORK/title.png" "$WORK/linux-title.png" null: 2>&1)"
step "logo and title as on Linux"
[ "$(client_size)" = "640x480" ] || fail "client area is $(client_size)"

press Down
shot down
[ "$(title_cursor_row down)" = 1 ] || fail "Down: cursor on row $(title_cursor_row down)"
press Up
press Up
shot up
[ "$(title_cursor_row up)" = 4 ] || fail "Up twice: cursor on row $(title_cursor_row up)"
press z
expect_clean_exit 20
[ -f "$GAME_DIR/data.ktn" ] || fail "no save file beside the game"
[ "$(bytes_of "$GAME_DIR/data.ktn")" = "$(default_save_bytes)" ] || fail "save file: $(bytes_of "$GAME_DIR/data.ktn")"
[ "$(stat -c %s "$GAME_DIR/data.ktn")" = 165 ] || fail "the save is not 165 bytes"
echo "PASS"
