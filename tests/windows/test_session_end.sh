# SPDX-License-Identifier: MIT
# Windows ending the session (a log-off, a shut-down: WM_QUERYENDSESSION and
# WM_ENDSESSION to every window, here sent by wineboot) ends the game as
# SIGTERM does on Linux: status 0 and the save written, from the title and
# from a round.
source "$(dirname "$0")/lib.sh"

end_session() {
  (cd / && "$WINE" wineboot --end-session --force) >>"$WORK/wineboot.log" 2>&1 &
}

start_x
install_copy
for where in title round; do
  rm -f "$GAME_DIR/data.ktn"
  start_game
  wait_title 30
  if [ "$where" = round ]; then
    press z
    wait_until 10 on_screen question_shown poll || fail "no first question"
  fi
  end_session
  wait_game 10
  [ "$GAME_STATUS" = 0 ] || fail "$where: exit status $GAME_STATUS"
  [ -f "$GAME_DIR/data.ktn" ] || fail "$where: nothing saved"
  [ "$(bytes_of "$GAME_DIR/data.ktn")" = "$(default_save_bytes)" ] || fail "$where: save file"
  "$WINESERVER" -w 2>/dev/null || true
  step "session end on the $where: saved, status 0"
done
echo "PASS"
