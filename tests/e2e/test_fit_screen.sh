# SPDX-License-Identifier: MIT
# A handheld's 1280×800 screen, without a 640×480 mode: full screen fills its
# height, the picture 1066×800 in shape, centred on black, enlarged smoothly
# (the title read back at 1× is the title). `--scale fit` in a window: 800×600.
source "$(dirname "$0")/lib.sh"

# How far the screen's region, brought back to 640×480, is from the title
# (RMSE, 0 to 1000).
title_distance() {
  local x=$1 y=$2 w=$3 h=$4
  import -window root -crop "${w}x${h}+$x+$y" +repage "$WORK/fit-big.png"
  convert "$WORK/fit-big.png" -resize 640x480! "$WORK/fit.png"
  { compare -metric RMSE "$WORK/fit.png" "bmp:$GAME_DIR/lc/title.lc" null: 2>&1 || true; } |
    sed 's/.*(\(.*\)).*/\1/' | awk '{print int($1 * 1000)}'
}

start_x_keeping 1280x800
start_on_desktop none
press F11
ok=""
for _ in $(seq 30); do
  d=$(title_distance 107 0 1066 800)
  [ "$d" -lt 60 ] && { ok=1; break; }
  sleep 0.2
done
[ -n "$ok" ] || fail "full screen: no title filling 1066×800 at 107,0 (distance $d)"
[ "$(screen_size)" = 1280x800 ] || fail "the mode changed to $(screen_size)"
shot_root whole
for band in 107x800+0+0 107x800+1173+0; do
  max=$(convert "$WORK/whole.png" -crop "$band" +repage -format '%[fx:int(255*maxima)]' info:)
  [ "$max" = 0 ] || fail "not black beside the picture ($band: $max)"
done
# Not whole blocks: some pixels blend two of the picture's.
[ "$(convert "$WORK/fit-big.png" -unique-colors -format '%w' info:)" -gt 40 ] ||
  fail "the picture is not smoothed"
press Up
press z
expect_clean_exit 10

GAME_ARGS=(--window --scale fit)
start_game
expect_size 800x600 "--scale fit on 1280×800"
read -r x y < <(client_origin)
ok=""
for _ in $(seq 30); do
  d=$(title_distance "$x" "$y" 800 600)
  [ "$d" -lt 60 ] && { ok=1; break; }
  sleep 0.2
done
[ -n "$ok" ] || fail "--scale fit: no title in the 800×600 window (distance $d)"
close_window
expect_clean_exit 10
grep -qx 'scale=fit' "$XDG_CONFIG_HOME/tilkana/settings" || fail "fit not remembered"
echo "PASS"
