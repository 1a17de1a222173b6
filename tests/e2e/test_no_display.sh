# SPDX-License-Identifier: MIT
# Without a display the game refuses to start: one line, a non-zero exit,
# nothing written. Before, SDL's offscreen driver ran it unseen for good, and
# that copy overwrote the save file when it was ended. SDL's screenless
# drivers count only when SDL_VIDEODRIVER names them.
source "$(dirname "$0")/lib.sh"

install_copy
before=$(cd "$GAME_DIR" && find . -printf '%p %s\n' | sort)

# A display number nobody serves.
dead=""
for n in $(seq 150 199); do
  { [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ]; } && continue
  dead=:$n
  break
done
[ -n "$dead" ] || fail "no free display number"

run_case() {
  local what=$1 expect=$2 status=0
  shift 2
  # A sanitized build would add its table of suppressed leaks.
  (cd / && exec timeout 15 env "$@" LSAN_OPTIONS=print_suppressions=0 "$GAME_DIR/tilkana") \
    >"$GAME_LOG" 2>&1 || status=$?
  [ "$status" != 124 ] || fail "$what: the game ran on without a display"
  [ "$status" != 0 ] || fail "$what: exit status 0"
  [ "$(wc -l <"$GAME_LOG")" = 1 ] || fail "$what: not one line"
  grep -q -F "$expect" "$GAME_LOG" || fail "$what: the line lacks \"$expect\""
  check_log
  [ "$(cd "$GAME_DIR" && find . -printf '%p %s\n' | sort)" = "$before" ] ||
    fail "$what: something was written"
  echo "ok: $what (status $status): $(cat "$GAME_LOG")"
}

run_case "DISPLAY unset" "Tilkana: no display to show the game on: DISPLAY is not set" \
  -u DISPLAY -u WAYLAND_DISPLAY
run_case "DISPLAY dead" "DISPLAY=$dead does not answer" -u WAYLAND_DISPLAY DISPLAY=$dead
run_case "DISPLAY dead, a runtime folder without Wayland" "DISPLAY=$dead does not answer" \
  -u WAYLAND_DISPLAY DISPLAY=$dead XDG_RUNTIME_DIR="$WORK"
run_case "no such video driver" "Tilkana: cannot start the video: bogus not available" \
  SDL_VIDEODRIVER=bogus
echo "PASS"
