# SPDX-License-Identifier: MIT
# Picture files missing or damaged: at start (the window can only be closed,
# the save file stays as it was) and the title picture after the logo. Half
# of the cases with no audio device at all, half with SDL's dummy driver.
# The game speaks Japanese here, and takes the sheets with words and the
# title from lc/ja/: a missing one gives way to the English picture, a
# damaged one is an error; the English ones are an English player's.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/bad_data.sh"

start_x
for f in lc/mo01.lc lc/mo03.lc lc/ja/mo00.lc lc/ja/mo02.lc; do
  case $f in lc/ja/*) ;; *) run_case start "$f" missing "$(cannot_open "$f")" ;; esac
  run_case start "$f" short "$bad_bitmap" SDL_AUDIODRIVER=dummy
  run_case start "$f" garbage "$bad_bitmap"
done
run_case title lc/ja/title.lc short "$bad_bitmap"
# Without its Japanese sheet the game plays on with the English one.
run_case silent lc/ja/mo00.lc missing "" SDL_AUDIODRIVER=dummy

GAME_LANG=en_US.UTF-8
run_case start lc/mo00.lc missing "Cannot open the file $GAME_DIR/lc/mo00.lc"
run_case start lc/mo00.lc garbage "The bitmap image is not valid" SDL_AUDIODRIVER=dummy
run_case start lc/mo02.lc missing "Cannot open the file $GAME_DIR/lc/mo02.lc"
run_case start lc/mo02.lc short "The bitmap image is not valid" SDL_AUDIODRIVER=dummy
run_case title lc/title.lc missing "Cannot open the file $GAME_DIR/lc/title.lc" SDL_AUDIODRIVER=dummy
run_case title lc/title.lc short "The bitmap image is not valid"
echo "PASS"
