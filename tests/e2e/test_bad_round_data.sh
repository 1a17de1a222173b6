# SPDX-License-Identifier: MIT
# Question files, the tune and the effects missing or damaged. A round that
# cannot be set up shows an error box and leaves the game on a working title;
# a broken effect is only not heard.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/bad_data.sh"

start_x
run_case round data/00.rem missing "$(cannot_open data/00.rem)"
run_case round data/00.rem lines10 "リストのインデックスが範囲を超えています (10)" SDL_AUDIODRIVER=dummy
run_case round data/00.rem empty "リストのインデックスが範囲を超えています (0)"
run_case round mus/01g.mid missing "曲 $GAME_DIR/mus/01g.mid を開けません"

run_case silent snd/00.wav missing "" SDL_AUDIODRIVER=dummy
run_case silent snd/00.wav garbage "" SDL_AUDIODRIVER=dummy
run_case silent snd/01.wav short "" SDL_AUDIODRIVER=dummy
# Not a MIDI file at all: the tune cannot be opened either.
run_case round mus/01g.mid garbage "曲 $GAME_DIR/mus/01g.mid を開けません" SDL_AUDIODRIVER=dummy
echo "PASS"
