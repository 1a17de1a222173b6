# SPDX-License-Identifier: MIT
# tilkana-questions.exe from a game folder under kanji: a set of the
# player's, itself in a folder named in kanji, installed for level 0 goes
# to the player's folder beside the game (not over the game's own file),
# list names it, the game plays it, and reset brings the game's set back.
source "$(dirname "$0")/lib.sh"

questions() {
  (cd / && unset XDG_DATA_HOME && export LC_CTYPE=C.UTF-8 LANG="$GAME_LANG" &&
    "$WINE" "$GAME_DIR/tilkana-questions.exe" "$@") >"$WORK/out.txt" 2>"$WORK/err.txt"
}

start_x
install_copy
game_set=$(md5sum <"$GAME_DIR/data/00.rem")
mkdir -p "$PLAY_ROOT/私の問題"
set_file=$PLAY_ROOT/私の問題/小学一年.txt
{ echo "# 一年生の漢字"; grep -v '^#' "$REPO_CONTENT/questions/level0.txt" | head -30; } >"$set_file"

questions install "$(win_path "$set_file")" --level 0 || fail "install: $(cat "$WORK/err.txt" "$WORK/out.txt")"
step "installed: $(head -n 1 "$WORK/out.txt")"
placed=$GAME_DIR/user/data/00.rem
[ -f "$placed" ] || fail "no set at user/data/00.rem: $(find "$GAME_DIR" -newer "$set_file" -type f)"
[ "$(md5sum <"$GAME_DIR/data/00.rem")" = "$game_set" ] || fail "the game's own set was changed"

questions list || fail "list: $(cat "$WORK/err.txt")"
grep -q "レベル 0  自作" "$WORK/out.txt" || fail "list does not name the player's set: $(cat "$WORK/out.txt")"
grep -qF "ゲーム置き場/tilkana-" "$WORK/out.txt" || fail "list lost the kanji of the path: $(cat "$WORK/out.txt")"
grep -q "レベル 1  ゲーム" "$WORK/out.txt" || fail "level 1 is not the game's: $(cat "$WORK/out.txt")"

# The game finds the set where the tool put it.
start_game
wait_title 30
press z
wait_until 10 on_screen question_shown poll || fail "no question from the player's set"
close_window
expect_clean_exit 20

questions reset --level 0 || fail "reset: $(cat "$WORK/err.txt")"
[ ! -e "$placed" ] || fail "reset left the player's set"
questions list
grep -q "レベル 0  ゲーム" "$WORK/out.txt" || fail "after reset: $(cat "$WORK/out.txt")"
echo "PASS"
