# SPDX-License-Identifier: MIT
# Another program keeps the game's folder locked (`flock -x DIR sleep 600`):
# a lost round still ends and repaints after a bounded wait, its answers are
# kept and said to be; SIGTERM ends the game within seconds, with data.ktn
# and the answers written anyway; once the lock goes, the next round's end
# writes what was kept.
source "$(dirname "$0")/lib.sh"

LOCK_PID=""
# The holder of the lock, as a player's script might run it; `flock` holds it
# through its child, the sleep, which is what must end to let it go.
hold_lock() {
  flock -x "$GAME_DIR" sleep 600 &
  LOCK_PID=$!
  for _ in $(seq 50); do
    flock -n -x "$GAME_DIR" true 2>/dev/null || return 0
    sleep 0.1
  done
  fail "the folder was not locked"
}
release_lock() {
  [ -n "$LOCK_PID" ] || return 0
  local child
  for child in $(ps -o pid= --ppid "$LOCK_PID" 2>/dev/null); do kill "$child" 2>/dev/null || true; done
  kill "$LOCK_PID" 2>/dev/null || true
  wait "$LOCK_PID" 2>/dev/null || true
  LOCK_PID=""
}
trap 'release_lock; cleanup_desktop' EXIT

# The progress file's round count, or "none".
progress_rounds() {
  local f=$GAME_DIR/progress.txt
  [ -f "$f" ] || { echo none; return; }
  awk -F'\t' 'NR == 1 {print $4}' "$f"
}

# A round at level 0 played to its end, then back to the title (the name
# entry taken when the result ranks).
lose_round() {
  press z
  wait_until 8 question_shown poll || fail "$1: no first question"
  answer_until_end 60
  step "$1: the ranking is on screen"
  if ! wait_until 5 is_title poll; then
    is_ranking poll || fail "$1: neither the title nor the name entry after the round"
    enter_name
    wait_title 10
  fi
}

start_x

# --- The lock held from before the round to the end of the game ---
install_copy
write_bytes "$GAME_DIR/data.ktn" $(default_save_bytes)
start_game SDL_AUDIODRIVER=dummy
wait_title 15
hold_lock
step "folder locked; losing a round"
lose_round "locked"
grep -F -q "cannot keep the progress in $GAME_DIR/progress.txt now" "$GAME_LOG" ||
  fail "locked: the round's end did not say its answers are kept"
grep -F -q "locked by another program" "$GAME_LOG" || fail "locked: no word of the lock"
[ "$(progress_rounds)" = none ] || fail "locked: a progress file was written under the lock"
# The game answers: the cursor moves on the title.
press Down
shot moved
[ "$(title_cursor_row moved)" = 1 ] || fail "locked: the title does not answer"
step "SIGTERM with the folder still locked"
start=$SECONDS
kill -TERM "$GAME_PID"
expect_clean_exit 5
[ $((SECONDS - start)) -le 3 ] || fail "SIGTERM took $((SECONDS - start)) s"
grep -F -q "the save $GAME_DIR/data.ktn" "$GAME_LOG" || fail "SIGTERM: the save says nothing of the lock"
grep -F -q "written without its lock" "$GAME_LOG" || fail "SIGTERM: no word of the write"
[ "$(stat -c %s "$GAME_DIR/data.ktn")" = 165 ] || fail "SIGTERM: data.ktn not whole"
[ "$(progress_rounds)" = 1 ] || fail "SIGTERM: the round's answers were lost ($(progress_rounds))"
release_lock
echo "ok: a round and SIGTERM under a held lock"

# --- The lock let go between two rounds, then held again at the exit ---
install_copy
start_game SDL_AUDIODRIVER=dummy
wait_title 15
hold_lock
lose_round "first round"
[ "$(progress_rounds)" = none ] || fail "first round: written under the lock"
release_lock
step "lock let go; another round"
lose_round "second round"
grep -F -q "the answers kept while $GAME_DIR/progress.txt was locked are written now" "$GAME_LOG" ||
  fail "second round: nothing said of the answers kept"
[ "$(progress_rounds)" = 2 ] || fail "second round: the file holds $(progress_rounds) rounds, not 2"
hold_lock
step "the close box with the folder locked again"
start=$SECONDS
close_window
expect_clean_exit 6
[ $((SECONDS - start)) -le 4 ] || fail "the exit took $((SECONDS - start)) s"
[ "$(stat -c %s "$GAME_DIR/data.ktn")" = 165 ] || fail "close box: data.ktn not written"
release_lock
echo "ok: the answers kept reach the file once the lock goes"
echo "PASS"
