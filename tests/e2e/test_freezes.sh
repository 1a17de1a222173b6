# SPDX-License-Identifier: MIT
# Files that once froze the game or filled its memory: tunes cut short or
# with lying headers or SMPTE time, an effect declaring 1 Hz or with two
# format chunks, pipes, /dev/zero and a sparse gigabyte where data belongs. In every case the game stays small,
# says what it refuses, and answers the close box within a second.
# FREEZES_ONLY=pattern runs only the matching cases.
source "$(dirname "$0")/lib.sh"

# The default options (music 1), or with the second tune.
SAVE1=$(default_save_bytes)
SAVE2=$(echo "$SAVE1" | awk '{$4 = 2; print}')

# Replaces file $1 of the game's folder as $2 says.
spoil() {
  local file=$GAME_DIR/$1
  case $2 in
    cut1) head -c -1 "$file" >"$WORK/cut" && mv "$WORK/cut" "$file" ;;
    cut500) head -c 500 "$file" >"$WORK/cut" && mv "$WORK/cut" "$file" ;;
    # 34 bytes: a header declaring 65535 tracks, and one short track.
    tracks) printf 'MThd\0\0\0\6\0\1\377\377\0\140MTrk\0\0\0\14\0\220\74\100\140\200\74\0\0\377\57\0' >"$file" ;;
    tracklen) printf 'MThd\0\0\0\6\0\0\0\1\0\140MTrk\377\377\377\360\0\220\74\100\140\200\74\0\0\377\57\0' >"$file" ;;
    # The header's division as 25 frames a second of 40 ticks: FluidSynth
    # cannot load it, and retried for ever on the audio thread.
    smpte) printf '\347\050' | dd of="$file" bs=1 seek=12 conv=notrunc status=none ;;
    # A wave header declaring 1 Hz mono 8-bit over 3,000 samples.
    onehz)
      { printf 'RIFF\334\13\0\0WAVEfmt \20\0\0\0\1\0\1\0\1\0\0\0\1\0\0\0\1\0\10\0data\270\13\0\0'
        head -c 3000 /dev/zero | tr '\0' '\200'; } >"$file" ;;
    # Two format chunks, mono 4 kHz 8-bit and then 8 channels 192 kHz 64-bit,
    # over 8,000,000 bytes of sound: 2,000 s as SDL reads it (the first).
    twofmt)
      { printf 'RIFF\x3c\x12\x7a\x00WAVE'
        printf 'fmt \x10\0\0\0\x01\0\x01\0\xa0\x0f\0\0\xa0\x0f\0\0\x01\0\x08\0'
        printf 'fmt \x10\0\0\0\x01\0\x08\0\x00\xee\x02\0\x00\x80\xbb\x00\x40\0\x40\0'
        printf 'data\x00\x12\x7a\x00'
        head -c 8000000 /dev/zero | tr '\0' '\200'; } >"$file" ;;
    fifo) rm -f "$file" && mkfifo "$file" ;;
    zero) rm -f "$file" && ln -s /dev/zero "$file" ;;
    sparse) rm -f "$file" && printf 'MThd' >"$file" && truncate -s 1G "$file" ;;
    *) fail "unknown spoil $2" ;;
  esac
}

# Peak resident memory of the game, in MB.
peak_mb() { awk '/VmHWM/ {print int($2 / 1024)}' "/proc/$GAME_PID/status"; }

# Sends the close box and waits at most a second for the game to answer:
# gone, or showing the exit's message box.
close_answered() {
  close_window
  local i box
  for i in $(seq 20); do
    kill -0 "$GAME_PID" 2>/dev/null || return 0
    if box=$(find_box 0); then
      dismiss_box "$box"
      return 0
    fi
    sleep 0.05
  done
  fail "$CASE: no answer to the close box within a second"
}

# One case: file, spoil, save bytes, what to do, expected stderr text.
run() {
  local file=$1 how=$2 save=$3 action=$4 text=$5 box
  CASE="$file $how"
  case $CASE in ${FREEZES_ONLY:-*}) ;; *) return 0 ;; esac
  local t0=$SECONDS
  install_copy
  write_bytes "$GAME_DIR/data.ktn" $save
  spoil "$file" "$how"
  start_game SDL_AUDIODRIVER=dummy
  wait_title 15
  case $action in
    round)
      # The round is refused with an error box; the title goes on.
      press z
      box=$(find_box 8) || fail "$CASE: no error box"
      dismiss_box "$box"
      wait_title 3
      ;;
    up)
      # An effect that plays on the cursor's move up: the game goes on.
      press Down
      press Up
      press Down
      shot moved
      [ "$(title_cursor_row moved)" = 1 ] || fail "$CASE: the title stopped answering"
      ;;
  esac
  [ -z "$text" ] || grep -F -q "$text" "$GAME_LOG" || fail "$CASE: stderr lacks \"$text\""
  local lines peak
  lines=$(wc -l <"$GAME_LOG")
  [ "$lines" -lt 40 ] || fail "$CASE: $lines lines on stderr"
  peak=$(peak_mb)
  [ "$peak" -lt 300 ] || fail "$CASE: $peak MB resident"
  close_answered
  wait_game 5
  check_log
  echo "ok: $CASE ($((SECONDS - t0)) s, $peak MB, $lines lines of output)"
}

tune() { echo "曲 $GAME_DIR/mus/$1 を開けません"; }
cannot_open() { echo "ファイル $GAME_DIR/$1 は開けません"; }

start_x
run mus/01g.mid cut1 "$SAVE1" round "$(tune 01g.mid)"
run mus/01.mid cut1 "$SAVE2" round "$(tune 01.mid)"
run mus/01g.mid cut500 "$SAVE1" round "$(tune 01g.mid)"
run mus/01g.mid tracks "$SAVE1" round "$(tune 01g.mid)"
run mus/01g.mid tracklen "$SAVE1" round "$(tune 01g.mid)"
run mus/01g.mid sparse "$SAVE1" round "$(tune 01g.mid)"
run mus/01g.mid fifo "$SAVE1" round "$(tune 01g.mid)"
run mus/01g.mid smpte "$SAVE1" round "$(tune 01g.mid)"
run mus/01.mid smpte "$SAVE2" round "$(tune 01.mid)"
run snd/00.wav onehz "$SAVE1" up ""
run snd/00.wav fifo "$SAVE1" up ""
run snd/00.wav zero "$SAVE1" up ""
run snd/00.wav twofmt "$SAVE1" up ""
run data/00.rem fifo "$SAVE1" round "$(cannot_open data/00.rem)"
run data/00.rem zero "$SAVE1" round "$(cannot_open data/00.rem)"

# The save as a pipe: the defaults, and the pipe stays, with the message
# that the save cannot be written.
CASE="data.ktn fifo"
case $CASE in ${FREEZES_ONLY:-*})
  install_copy
  mkfifo "$GAME_DIR/data.ktn"
  start_game SDL_AUDIODRIVER=dummy
  wait_title 15
  close_window
  box=$(find_box 3) || fail "$CASE: no message at exit"
  dismiss_box "$box"
  wait_game 5
  [ -p "$GAME_DIR/data.ktn" ] || fail "$CASE: the pipe was replaced"
  echo "ok: $CASE"
  ;;
esac
echo "PASS"
