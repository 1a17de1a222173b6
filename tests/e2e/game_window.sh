# SPDX-License-Identifier: MIT
# Waiting for a condition and finding the game's window, for the
# end-to-end tests and the package test. Both define `fail`.

# Runs the command until it succeeds, 0.1 s apart, for at most $1 seconds:
# status 0 once it has, 1 when the time ran out. The command may end the
# test itself (with fail) when waiting longer is no use.
#   wait_until 10 test -s "$WORK/display" || fail "no display"
wait_until() {
  local end=$((${EPOCHREALTIME/./} + $1 * 1000000))
  shift
  while :; do
    "$@" && return 0
    [ "${EPOCHREALTIME/./}" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# Prints the id of the window of process $1 named exactly Tilkana, or nothing.
# Only the game's own window: not an error box of the same name nor another
# game's window. Without --all, xdotool takes either condition.
game_window() {
  xdotool search --all --pid "$1" --name '^Tilkana$' 2>/dev/null | head -n1 || true
}

# Sets WID to the window of process $1 once it shows, within $2 seconds;
# fails when the process ends first or no window comes.
wait_for_window() {
  WINDOW_OF=$1
  WID=""
  wait_until "$2" window_shown || fail "no game window within $2 s"
}
window_shown() {
  WID=$(game_window "$WINDOW_OF")
  [ -n "$WID" ] && return 0
  kill -0 "$WINDOW_OF" 2>/dev/null || fail "the game ended at start"
  return 1
}
