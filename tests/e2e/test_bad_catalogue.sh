# SPDX-License-Identifier: MIT
# The English catalogue replaced by a pipe, or damaged (its magic number's
# bytes turned, so every offset reads wild): the game neither waits on the
# pipe nor reads outside the file. It says once that it cannot use the
# catalogue and speaks its built-in texts; a round that cannot start still
# shows its box, and the save file is kept.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/bad_data.sh"

MO=locale/en/LC_MESSAGES/tilkana.mo
GAME_LANG=C
start_x
for how in fifo turned; do
  CASE="$MO $how"
  install_copy
  write_bytes "$GAME_DIR/data.ktn" $SAVE
  damage data/00.rem lines10
  case $how in
    fifo) rm -f "$GAME_DIR/$MO" && mkfifo "$GAME_DIR/$MO" ;;
    turned) printf '\x95\x04\x12\xde' | dd of="$GAME_DIR/$MO" conv=notrunc status=none ;;
  esac
  start_game SDL_AUDIODRIVER=dummy
  wait_title 15
  press z
  box=$(find_box 8) || fail "$CASE: no error box"
  expect_log "cannot use the messages $GAME_DIR/$MO"
  expect_log "リストのインデックスが範囲を超えています (10)"
  dismiss_box "$box"
  wait_title 3
  close_window
  expect_clean_exit 15
  expect_save_kept
  echo "ok: $CASE"
done
echo "PASS"
