# SPDX-License-Identifier: MIT
# The error box shows its text whatever the locale: in the POSIX locale
# (LANG unset) and in C, SDL's box drew only its button. Its language
# follows the environment: English unless it asks for Japanese, which a
# ja_JP.UTF-8 that is not even installed here does. The box draws light
# text on a dark face: its text line, above the button, must hold light
# pixels; the log line beside it carries the same text.
source "$(dirname "$0")/lib.sh"

# Light pixels in the upper 45 % of the box (its text, clear of the button).
box_text_pixels() {
  local box=$1 X Y W H
  eval "$(xwininfo -id "$box" | awk '/Absolute upper-left X/{print "X="$NF} /Absolute upper-left Y/{print "Y="$NF} /Width:/{print "W="$NF} /Height:/{print "H="$NF}')"
  import -window root -crop "${W}x$((H * 45 / 100))+$X+$Y" +repage "$WORK/$2.png"
  convert "$WORK/$2.png" -colorspace Gray -threshold 50% -format "%[fx:int(mean*w*h+.5)]" info:
}

locale -a 2>/dev/null | grep -qix 'ja_JP.utf-\?8' && echo "note: ja_JP.UTF-8 is installed here"
EN="The bitmap image is not valid"
JA="ビットマップイメージが不正です"
# name | LANG (or "unset": no locale variable at all) | LANGUAGE | the text
cases=(
  "unset|unset||$EN"
  "C|C||$EN"
  "C.UTF-8|C.UTF-8||$EN"
  "ja|ja_JP.UTF-8||$JA"
  "LANGUAGE-ja|C.UTF-8|ja|$JA"
  "LANGUAGE-ja-in-C|C|ja|$EN"
)

start_x
for row in "${cases[@]}"; do
  IFS='|' read -r name lang language text <<<"$row"
  install_copy
  # The sprites: one file in every language (the sheets with words have a
  # Japanese copy).
  printf 'no picture' >"$GAME_DIR/lc/mo01.lc"
  if [ "$lang" = unset ]; then
    start_game -u LANG -u LC_ALL -u LC_CTYPE -u LANGUAGE
  else
    start_game -u LC_ALL -u LC_CTYPE LANG="$lang" LANGUAGE="$language"
  fi
  box=$(find_box 12) || fail "$name: no error box"
  grep -q -F "$text ($GAME_DIR/lc/mo01.lc)" "$GAME_LOG" ||
    fail "$name: the log line lacks \"$text\" and the file"
  sleep 0.5  # drawn
  n=$(box_text_pixels "$box" "box-$name")
  [ "$n" -ge 300 ] || fail "$name: the box shows no text ($n light pixels)"
  dismiss_box "$box"
  close_window
  expect_clean_exit 15
  echo "ok: $name: \"$text\", $n light pixels of text"
done
# The box itself changed its language, not only the log line.
d=$(compare -metric AE "$WORK/box-C.UTF-8.png" "$WORK/box-ja.png" null: 2>&1 || true)
[ "$d" != 0 ] || fail "the English and the Japanese box look the same"
echo "PASS"
