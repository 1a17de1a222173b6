# SPDX-License-Identifier: MIT
# Picture files missing or damaged: at start (the window can only be closed,
# the save file stays as it was) and the title picture after the logo. Half
# of the cases with no audio device at all, half with SDL's dummy driver.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/bad_data.sh"

start_x
for f in lc/mo00.lc lc/mo01.lc lc/mo02.lc lc/mo03.lc; do
  run_case start "$f" missing "$(cannot_open "$f")"
  run_case start "$f" short "$bad_bitmap" SDL_AUDIODRIVER=dummy
  run_case start "$f" garbage "$bad_bitmap"
done
run_case title lc/title.lc missing "$(cannot_open lc/title.lc)" SDL_AUDIODRIVER=dummy
run_case title lc/title.lc short "$bad_bitmap"
echo "PASS"
