# SPDX-License-Identifier: MIT
# A question file cut short: the round cannot be set up, Windows' own box
# says why in the game's words, and the game goes back to a working title
# with the save kept byte for byte.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../e2e/bad_data.sh"

start_x
run_case round data/00.rem lines10 "リストのインデックスが範囲を超えています (10)"
echo "PASS"
