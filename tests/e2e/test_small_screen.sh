# SPDX-License-Identifier: MIT
# Screens too small for the form's own place (241, 117): the window opens
# where all of it shows, centred, or at the origin when it is as large as the
# screen, and its exit item is there to be seen and chosen. A screen with
# room keeps the form's place. No audio device at all.
source "$(dirname "$0")/lib.sh"

parts="bmp:$(picture mo00)"

# Screen size, window manager, where the frame's top left must be ("centred"
# or "X Y").
run_screen() {
  local size=$1 wm=$2 want=$3 sw sh
  sw=${size%x*}
  sh=${size#*x}
  start_x_keeping "$size"
  start_on_desktop "$wm"
  sleep 0.5  # a window manager may still be framing it

  local X Y WIDTH HEIGHT SCREEN WINDOW fx fy fw fh
  eval "$(xdotool getwindowgeometry --shell "$WID")"
  [ "${WIDTH}x${HEIGHT}" = 640x480 ] || fail "$size $wm: client area ${WIDTH}x$HEIGHT"
  # xdotool counts a window manager's frame twice in the position: xwininfo does not.
  read -r X Y < <(client_origin)
  read -r fx fy fw fh < <(frame_geometry)
  step "$size $wm: client at $X,$Y, frame ${fw}x$fh at $fx,$fy"
  [ "$want" = centred ] && want="$(((sw - fw) / 2)) $(((sh - fh) / 2))"
  [ "$fx $fy" = "$want" ] || fail "$size $wm: frame at $fx,$fy, not $want"
  if [ "$fw" -le "$sw" ] && [ "$fh" -le "$sh" ]; then
    [ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ $((fx + fw)) -le "$sw" ] && [ $((fy + fh)) -le "$sh" ] ||
      fail "$size $wm: the frame ${fw}x$fh at $fx,$fy is not all on the screen"
  fi
  [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + 640)) -le "$sw" ] && [ $((Y + 480)) -le "$sh" ] ||
    fail "$size $wm: the picture at $X,$Y is not all on the screen"

  # The exit item as the screen shows it, then chosen: Up wraps to it.
  shot_root screen
  expect_region "$size $wm: exit label on the screen" screen $((X + 288)) $((Y + 388)) 64 32 \
    "$parts" 320 424
  press Up
  press z
  expect_clean_exit 10
  stop_desktop
}

run_screen 640x480 none "0 0"
run_screen 800x600 none centred
run_screen 800x600 openbox centred
run_screen 1024x768 openbox "241 117"
echo "PASS"
