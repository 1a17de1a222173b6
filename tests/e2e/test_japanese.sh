# SPDX-License-Identifier: MIT
# A Japanese player gets the pictures lettered in Japanese, at 1× and 3×,
# and --help in Japanese; an English player the English ones. SHOTS=DIR
# keeps the title screenshots there to be looked at.
source "$(dirname "$0")/lib.sh"

install_copy
help_in() { (cd / && unset LANGUAGE LC_ALL LC_MESSAGES && LANG=$1 "$GAME_DIR/tilkana" --help); }
help_in ja_JP.UTF-8 >"$WORK/help.ja" || fail "--help failed in Japanese"
head -n1 "$WORK/help.ja" | grep -qx '使い方: tilkana \[オプション\]...' || fail "Japanese --help: $(head -n1 "$WORK/help.ja")"
help_in en_US.UTF-8 >"$WORK/help.en" || fail "--help failed in English"
head -n1 "$WORK/help.en" | grep -qx 'Usage: tilkana \[OPTION\]...' || fail "English --help: $(head -n1 "$WORK/help.en")"
for o in --fullscreen --window "--scale N|auto|fit" "--questions DIR" --no-review --help --version; do
  grep -q -- "^  $o\( \|$\)" "$WORK/help.ja" || fail "Japanese --help does not list $o"
done

ja_title="bmp:$GAME_DIR/lc/ja/title.lc" ja_parts="bmp:$GAME_DIR/lc/ja/mo00.lc"
en_title="bmp:$GAME_DIR/lc/title.lc" en_parts="bmp:$GAME_DIR/lc/mo00.lc"
# The pictures differ where the words are: the keys under the title and
# each menu label.
differs() { [ "$(region_diff "$1" "${@:2:4}" "${@:6}")" != 0 ]; }
# The game's picture at n× as NAME, every pixel a whole n×n block.
title_shot() {
  local name=$1 n=$2
  read -r x y < <(client_origin)
  shot_region "$name" "$x" "$y" "$n"
  [ "$(block_faults "$name" "$n")" = 0 ] || fail "$name: pixels are not whole ${n}×$n blocks"
  [ -z "${SHOTS:-}" ] || cp "$WORK/$name.png" "$WORK/$name-big.png" "$SHOTS/"
}
start_x 2400x1600
export XDG_CONFIG_HOME=$WORK/config
for n in 1 3; do
  GAME_ARGS=(--scale "$n")
  start_game
  expect_size "$((640 * n))x$((480 * n))" "--scale $n"
  wait_title_in 30 client "$n"
  title_shot "ja-$n" "$n"
  expect_region "ja $n×: the title around the menu" "ja-$n" 0 0 640 250 "$ja_title" 0 0
  expect_region "ja $n×: the keys" "ja-$n" 0 452 640 28 "$ja_title" 0 452
  for l in 0 1 2; do
    expect_region "ja $n×: level $l" "ja-$n" 288 $((260 + 32 * l)) 64 32 "$ja_parts" 360 $((300 + 32 * l))
    differs "ja-$n" 288 $((260 + 32 * l)) 64 32 "$en_parts" 360 $((300 + 32 * l)) ||
      fail "ja $n×: level $l is the English label"
  done
  expect_region "ja $n×: options" "ja-$n" 288 356 64 32 "$ja_parts" 256 424
  expect_region "ja $n×: exit" "ja-$n" 288 388 64 32 "$ja_parts" 320 424
  differs "ja-$n" 0 452 640 28 "$en_title" 0 452 || fail "ja $n×: the keys are English"
  press Up
  press z
  expect_clean_exit 10
done

# An English player: the English pictures.
GAME_LANG=en_US.UTF-8
GAME_ARGS=(--scale 1)
start_game
wait_title 15
title_shot en-1 1
expect_region "en: the title around the menu" en-1 0 0 640 250 "$en_title" 0 0
expect_region "en: the keys" en-1 0 452 640 28 "$en_title" 0 452
expect_region "en: options" en-1 288 356 64 32 "$en_parts" 256 424
differs en-1 288 356 64 32 "$ja_parts" 256 424 || fail "en: the options label is Japanese"
press Up
press z
expect_clean_exit 10
echo "PASS"
