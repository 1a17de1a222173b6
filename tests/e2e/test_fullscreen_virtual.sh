# SPDX-License-Identifier: MIT
# Full screen on a display without a 640×480 mode: the desktop keeps its own
# mode and the picture is scaled up by the largest whole factor that fits,
# centred on black, never stretched, where that leaves at most a quarter of
# the height unused or the player asked for whole factors (--scale N); F11
# again gives the window back. No audio device at all.
source "$(dirname "$0")/lib.sh"

# Screen size, expected factor, window manager, the game's options.
run_virtual() {
  local size=$1 n=$2 wm=$3 sw sh
  GAME_ARGS=("${@:4}")
  sw=${size%x*}
  sh=${size#*x}
  start_x_keeping "$size"
  start_on_desktop "$wm"

  press F11
  local x=$(((sw - 640 * n) / 2)) y=$(((sh - 480 * n) / 2)) ok=""
  for _ in $(seq 30); do
    shot_region virtual "$x" "$y" "$n"
    is_title virtual && { ok=1; break; }
    sleep 0.1
  done
  [ -n "$ok" ] || fail "$size $wm: no title scaled ${n}× at $x,$y"
  [ "$(screen_size)" = "$size" ] || fail "$size $wm: the mode changed to $(screen_size)"
  expect_region "$size $wm: the picture" virtual 0 0 640 480 "$WORK/title.png" 0 0
  [ "$(block_faults virtual "$n")" = 0 ] || fail "$size $wm: pixels are not whole ${n}×${n} blocks"
  # Black all round: the bands left of, right of, above and below the picture.
  shot_root whole
  for band in "${x}x${sh}+0+0" "${x}x${sh}+$((x + 640 * n))+0" "${sw}x${y}+0+0" \
    "${sw}x${y}+0+$((y + 480 * n))"; do
    [ "${band%%x*}" = 0 ] || [ "$(echo "$band" | cut -dx -f2 | cut -d+ -f1)" = 0 ] && continue
    max=$(convert "$WORK/whole.png" -crop "$band" +repage -format '%[fx:int(255*maxima)]' info:)
    [ "$max" = 0 ] || fail "$size $wm: not black around the picture ($band: $max)"
  done

  press F11
  local geometry
  for _ in $(seq 30); do
    geometry=$(xwininfo -id "$WID" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w"x"h}')
    [ "$geometry" = 640x480 ] && break
    sleep 0.1
  done
  [ "$geometry" = 640x480 ] || fail "$size $wm: back in a window of $geometry"
  sleep 0.5
  read -r fx fy fw fh < <(frame_geometry)
  [ "$fx" = $(((sw - fw) / 2)) ] && [ "$fy" = $(((sh - fh) / 2)) ] ||
    fail "$size $wm: frame $fw×$fh at $fx,$fy is not centred"
  press Up
  press z
  expect_clean_exit 10
  stop_desktop
}

run_virtual 1920x1080 2 none
run_virtual 1024x768 1 openbox --scale 1
run_virtual 1600x1200 2 openbox
echo "PASS"
