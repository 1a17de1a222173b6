# The real game reaches its title, moves the cursor and exits with status 0.
source "$(dirname "$0")/lib.sh"

start_x
install_copy
start_game
sleep 4.5  # the logo: 31 × 66 ms and a second

read -r ox oy < <(window_origin)
geometry=$(xwininfo -id "$WID" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w"x"h}')
[ "$geometry" = "640x480" ] || fail "client area is $geometry"

shot title
# Title picture pixels where nothing covers it.
for p in "10 10" "600 40" "40 440"; do
  set -- $p
  want=$(file_pixel "$WORK/game/lc/title.lc" "$1" "$2")
  got=$(pixel title "$1" "$2")
  [ "$want" = "$got" ] || fail "title pixel ($1,$2) is $got, want $want"
done
# The level 0 label, copied from the parts sheet.
want=$(file_pixel "$WORK/game/lc/mo00.lc" $((360 + 32)) $((300 + 16)))
got=$(pixel title $((288 + 32)) $((260 + 16)))
[ "$want" = "$got" ] || fail "level label pixel is $got, want $want"

# Down moves the cursor from row 0 to row 1.
before_row1=$(pixel title 282 $((292 + 16)))
press Down
shot down
after_row1=$(pixel down 282 $((292 + 16)))
[ "$before_row1" != "$after_row1" ] || fail "the cursor did not move to row 1"

# Up twice from row 1 wraps to the exit item; Z there ends the game.
press Up
press Up
press z
status=$(wait_game 10)
[ "$status" = "0" ] || fail "exit status $status"
[ -f "$WORK/game/data.ktn" ] || fail "no save file written"
[ "$(stat -c %s "$WORK/game/data.ktn")" = "165" ] || fail "save file size"
echo "PASS"
