# SPDX-License-Identifier: MIT
# Ways a session ends that are not the close box: the terminal closes
# (SIGHUP), stderr is a pipe nobody reads, the X server goes away. The
# options and ranks must reach the save file in each.
source "$(dirname "$0")/lib.sh"

DEFAULTS=$(default_save_bytes)

expect_saved() {
  [ -f "$GAME_DIR/data.ktn" ] || fail "$1: nothing saved"
  [ "$(bytes_of "$GAME_DIR/data.ktn")" = "$DEFAULTS" ] || fail "$1: save file $(bytes_of "$GAME_DIR/data.ktn")"
}

# As start_game (in the game's language), with stderr a pipe whose reading
# end is already closed.
# Python ignores SIGPIPE and would pass that on: the game gets the default.
start_game_stderr_closed() {
  : >"$GAME_LOG"
  (cd / && unset LANGUAGE LC_ALL LC_MESSAGES && export LANG="$GAME_LANG" && exec python3 -c '
import os, signal, sys
signal.signal(signal.SIGPIPE, signal.SIG_DFL)
r, w = os.pipe()
os.close(r)
os.dup2(w, 2)
os.execvp(sys.argv[1], sys.argv[1:])' env "$@" "$GAME_DIR/tilkana" >>"$GAME_LOG") &
  GAME_PID=$!
  WID=""
  for _ in $(seq 100); do
    WID=$(game_window "$GAME_PID")
    [ -n "$WID" ] && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended at start"
    sleep 0.1
  done
  [ -n "$WID" ] || fail "no game window"
}

start_x

# The terminal closes: the game ends as from its close box, and saves.
install_copy
start_game SDL_AUDIODRIVER=dummy
wait_title 15
kill -HUP "$GAME_PID"
expect_clean_exit 5
expect_saved SIGHUP
echo "ok: SIGHUP"

# No audio driver: the first thing the game says goes to a dead pipe.
install_copy
start_game_stderr_closed SDL_AUDIODRIVER=no-such-driver
wait_title 15
close_window
expect_clean_exit 5
expect_saved "closed stderr"
echo "ok: closed stderr"

# The X server dies under the game: it saves, says so, and ends non-zero.
install_copy
start_game SDL_AUDIODRIVER=dummy
wait_title 15
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=""
wait_game 5
[ "$GAME_STATUS" != 0 ] || fail "lost display: exit status 0"
grep -q "connection to the display server is lost" "$GAME_LOG" || fail "lost display: nothing said"
check_log
expect_saved "lost display"
echo "ok: lost X server (exit status $GAME_STATUS)"
echo "PASS"
