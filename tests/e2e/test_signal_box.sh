# SPDX-License-Identifier: MIT
# SIGTERM, SIGINT and SIGHUP end the game as a close does while an error
# box waits for the player: the system's box (drawn by a child process on
# X11, by zenity on Wayland) and the box in the game's own window. A desktop
# logging out sends SIGTERM and waits only a few seconds before SIGKILL.
source "$(dirname "$0")/lib.sh"

DEFAULTS=$(default_save_bytes)
# A question folder the game cannot read a round from: the box comes up
# when a round is chosen, with the options and ranks loaded.
GAME_ARGS=(--questions /dev/zero)

# The game ends within 3 s of signal $1, with status 0 and the save written
# ($3 its bytes, the defaults unless given).
expect_signal_ends() {
  local sig=$1 what=$2 bytes=${3:-$DEFAULTS}
  rm -f "$GAME_DIR/data.ktn"
  local t0
  t0=$(date +%s%N)
  kill -"$sig" "$GAME_PID"
  wait_game 3
  TOOK_MS=$((($(date +%s%N) - t0) / 1000000))
  [ "$GAME_STATUS" = 0 ] || fail "$what, SIG$sig: exit status $GAME_STATUS"
  check_log
  [ -f "$GAME_DIR/data.ktn" ] || fail "$what, SIG$sig: nothing saved"
  [ "$(bytes_of "$GAME_DIR/data.ktn")" = "$bytes" ] || fail "$what, SIG$sig: save file"
}

signals=(TERM INT HUP)

start_x
install_copy
for sig in "${signals[@]}"; do
  start_game SDL_AUDIODRIVER=dummy
  wait_title 15
  press z
  box=$(find_box 10) || fail "SIG$sig: no system box"
  expect_signal_ends "$sig" "system box"
  # The box went with the game, not left behind on the desktop.
  sleep 0.3
  xwininfo -id "$box" 2>/dev/null | grep -q IsViewable && fail "SIG$sig: the box stayed"
  echo "ok: system box, SIG$sig, ended in $TOOK_MS ms"
done
stop_desktop

# A server with only its built-in fonts, where SDL cannot draw its box.
mkdir -p "$WORK/bin"
printf '#!/bin/sh\nexec %s "$@" -fp built-ins\n' "$(command -v Xvfb)" >"$WORK/bin/Xvfb"
chmod +x "$WORK/bin/Xvfb"
PATH=$WORK/bin:$PATH start_x
for sig in "${signals[@]}"; do
  start_game SDL_AUDIODRIVER=dummy
  wait_title 15
  press z
  wait_until 8 window_box_shown poll || fail "SIG$sig: no box in the window"
  expect_signal_ends "$sig" "box in the window"
  echo "ok: box in the window, SIG$sig, ended in $TOOK_MS ms"
done

# Wayland: SDL waits for zenity, here one that never answers.
printf '#!/bin/sh\necho $$ >"%s"\nexec sleep 300\n' "$WORK/zenity.pid" >"$WORK/bin/zenity"
chmod +x "$WORK/bin/zenity"
start_weston
for sig in TERM HUP; do
  rm -f "$WORK/zenity.pid"
  # Whole factors, so the title is found where a 1× picture goes.
  GAME_ARGS=(--fullscreen --scale 1 --questions /dev/zero)
  start_game_wayland PATH="$WORK/bin:$PATH" LSAN_OPTIONS=detect_leaks=0
  xdotool windowfocus "$WESTON_WID" 2>/dev/null || true
  wait_title_in 20 192 144 1 "$WESTON_WID"
  press z
  for _ in $(seq 50); do [ -s "$WORK/zenity.pid" ] && break; sleep 0.1; done
  [ -s "$WORK/zenity.pid" ] || fail "SIG$sig: zenity never started"
  # Full screen, as started.
  expect_signal_ends "$sig" "zenity" "1 ${DEFAULTS#0 }"
  kill -0 "$(cat "$WORK/zenity.pid")" 2>/dev/null && fail "SIG$sig: zenity left running"
  echo "ok: zenity, SIG$sig, ended in $TOOK_MS ms"
done
echo "PASS"
