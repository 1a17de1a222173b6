# SPDX-License-Identifier: MIT
# Cases of damaged game data for the end-to-end tests: a game folder with
# one file missing or damaged, a save file the game must keep byte for byte,
# and what the player must see. Each case: an error box (its text also on
# stderr), never a crash, never a lost or damaged save file.
# BAD_DATA_ONLY=pattern runs only the matching cases ("lc/*", "*garbage").

# A save file the game would never write by itself: the default options,
# and a first row of level 0 named ZZZ.
SAVE=$(default_save_bytes | awk '{$10 = 25; $11 = 25; $12 = 25; print}')

# Damages file $1 of the game's folder in the way $2 says.
damage() {
  local file=$GAME_DIR/$1
  case $2 in
    missing) rm -f "$file" ;;
    short) head -c 10 "$file" >"$WORK/cut" && mv "$WORK/cut" "$file" ;;
    lines10) head -c 100 "$file" >"$WORK/cut" && mv "$WORK/cut" "$file" ;;
    empty) : >"$file" ;;
    garbage) printf 'this is no game data at all\n' >"$file" ;;
    *) fail "unknown damage $2" ;;
  esac
}

first_question_shown() { [ "$(dark_percent poll 420 105 60 60)" -ge 5 ]; }

expect_log() {
  grep -F -q "$1" "$GAME_LOG" || fail "$CASE: stderr lacks \"$1\""
}

expect_save_kept() {
  [ "$(bytes_of "$GAME_DIR/data.ktn")" = "$SAVE" ] || fail "$CASE: save file changed: $(bytes_of "$GAME_DIR/data.ktn")"
}

# One case: kind, file, damage, expected stderr text (empty: no error), extra
# environment of the game.
run_case() {
  local kind=$1 file=$2 how=$3 text=$4 box
  shift 4
  CASE="$file $how"
  case $CASE in ${BAD_DATA_ONLY:-*}) ;; *) return 0 ;; esac
  local t0=$SECONDS
  install_copy
  write_bytes "$GAME_DIR/data.ktn" $SAVE
  damage "$file" "$how"
  start_game "$@"
  case $kind in
    start | title)
      # The picture cannot load at start (or, for the title, after the
      # logo): an error box; then the window can only be closed.
      box=$(find_box 12) || fail "$CASE: no error box"
      expect_log "$text"
      dismiss_box "$box"
      kill -0 "$GAME_PID" 2>/dev/null || fail "$CASE: the game ended with the box"
      # The failure is reported once: no second box while the window
      # stays, nor on the way out.
      sleep 1.5
      box=$(find_box 0) && { dismiss_box "$box"; fail "$CASE: the error box came back"; }
      close_window
      local end=$((SECONDS + 12))
      while kill -0 "$GAME_PID" 2>/dev/null && [ $SECONDS -lt $end ]; do
        box=$(find_box 0) && { dismiss_box "$box"; fail "$CASE: the error box came back"; }
        sleep 0.2
      done
      ;;
    round)
      # The round cannot be set up: an error box, then the title again.
      wait_title 15
      press z
      box=$(find_box 8) || fail "$CASE: no error box"
      expect_log "$text"
      dismiss_box "$box"
      wait_title 3
      [ "$(title_cursor_row title)" = 0 ] || fail "$CASE: cursor not on level 0"
      press Down
      shot down
      [ "$(title_cursor_row down)" = 1 ] || fail "$CASE: the title does not respond"
      press Up
      press Up
      press z
      ;;
    silent)
      # A broken effect: the game goes on without it, into a round.
      wait_title 15
      press Down
      press Up
      press z
      wait_until 8 on_screen first_question_shown || fail "$CASE: no question"
      find_box 0 >/dev/null && fail "$CASE: an error box"
      close_window
      ;;
  esac
  expect_clean_exit 15
  expect_save_kept
  echo "ok: $CASE ($((SECONDS - t0)) s)"
}

cannot_open() { echo "ファイル $GAME_DIR/$1 は開けません"; }
bad_bitmap="ビットマップイメージが不正です"
