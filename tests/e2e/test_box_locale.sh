# SPDX-License-Identifier: MIT
# The error box shows its text whatever the locale: in the POSIX locale
# (LANG unset) and in C, SDL's box drew only its button. C.UTF-8 for
# comparison. The box draws light text on a dark face: its text line, above
# the button, must hold light pixels.
source "$(dirname "$0")/lib.sh"

# Light pixels in the upper 45 % of the box (its text, clear of the button).
box_text_pixels() {
  local box=$1 X Y W H
  eval "$(xwininfo -id "$box" | awk '/Absolute upper-left X/{print "X="$NF} /Absolute upper-left Y/{print "Y="$NF} /Width:/{print "W="$NF} /Height:/{print "H="$NF}')"
  import -window root -crop "${W}x$((H * 45 / 100))+$X+$Y" +repage "$WORK/$2.png"
  convert "$WORK/$2.png" -colorspace Gray -threshold 50% -format "%[fx:int(mean*w*h+.5)]" info:
}

start_x
for locale in unset C C.UTF-8; do
  install_copy
  printf 'no picture' >"$GAME_DIR/lc/mo02.lc"
  if [ $locale = unset ]; then
    start_game -u LANG -u LC_ALL -u LC_CTYPE -u LANGUAGE
  else
    start_game -u LC_ALL -u LC_CTYPE LANG=$locale
  fi
  box=$(find_box 12) || fail "$locale: no error box"
  grep -q -F "ビットマップイメージが不正です ($GAME_DIR/lc/mo02.lc)" "$GAME_LOG" ||
    fail "$locale: the log line lacks the text and the file"
  sleep 0.5  # drawn
  n=$(box_text_pixels "$box" "box-$locale")
  [ "$n" -ge 300 ] || fail "LANG $locale: the box shows no text ($n light pixels)"
  dismiss_box "$box"
  close_window
  expect_clean_exit 15
  echo "ok: LANG $locale: $n light pixels of text"
done
echo "PASS"
