# SPDX-License-Identifier: MIT
# A round from a bank of 2,000 lines given with --questions: the first 25
# lines are one question over and over, the rest all differ, so a game that
# read only the first 25 lines would show the same candidates every time. The
# round is played to its end. A short file in the same folder: the box keeps
# its fixed text, stderr names the file and why.
source "$(dirname "$0")/lib.sh"

BANK=$WORK/bank
mkdir -p "$BANK"
# Lines as CP932 with CR LF, every byte XORed with the key. Lines 26 on take
# their four kanji in turn from JIS level 1 (lead bytes 0x89-0x97), so no two
# are alike.
write_rem() {  # OUT, line count, head line count
  python3 - "$@" <<'PY'
import sys
out, count, head = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
kanji = [bytes([lead, trail]) for lead in range(0x89, 0x98)
         for trail in list(range(0x40, 0x7F)) + list(range(0x80, 0xFD))]
lines = ["鳥島烏鳴".encode("cp932")] * min(head, count)
for i in range(count - len(lines)):
    lines.append(b"".join(kanji[(4 * i + j) % len(kanji)] for j in range(4)))
data = b"".join(line + b"\r\n" for line in lines)
open(out, "wb").write(bytes(b ^ 0xA7 for b in data))
PY
}
write_rem "$BANK/00.rem" 2000 25
[ "$(stat -c %s "$BANK/00.rem")" = 20000 ] || fail "the bank is not 2,000 lines of 8 bytes"

# The stage number reads 02.
second_question() {
  local parts="bmp:$(picture mo00)"
  [ "$(region_diff poll 430 420 16 32 "$parts" 0 360)" = 0 ] &&
    [ "$(region_diff poll 446 420 16 32 "$parts" 32 360)" = 0 ] && question_shown poll
}

start_x
install_copy

# The head alone, as the one question it is.
mkdir -p "$WORK/head"
write_rem "$WORK/head/00.rem" 25 25
GAME_ARGS=(--questions "$WORK/head")
start_game SDL_AUDIODRIVER=dummy
wait_title 15
press z
wait_until 8 question_shown poll || fail "head: no first question"
sleep 0.3
shot head
candidates head head-c
close_window
expect_clean_exit 10

GAME_ARGS=(--questions "$BANK")
start_game SDL_AUDIODRIVER=dummy
wait_title 15
step "a level-0 round from the bank"
press z
wait_until 8 question_shown poll || fail "bank: no first question"
sleep 0.3
shot q1
candidates q1 q1-c
press z
if ! wait_until 8 second_question; then
  # A press the poll missed leaves the first question up, stage 01.
  [ "$(region_diff poll 446 420 16 32 "bmp:$(picture mo00)" 16 360)" = 0 ] ||
    fail "bank: no second question"
  press z
  wait_until 10 second_question || fail "bank: no second question"
fi
sleep 0.3
shot q2
candidates q2 q2-c
# Each question is the head's with the chance 25 in 2,000.
same q1-c head-c && same q2-c head-c && fail "the round asks only the bank's first 25 lines"
same q1-c q2-c && fail "two questions with the same candidates"
answer_until_end 120
step "the round ended"
# The table shows for 2 s; a result that ranks asks for a name first.
if ! wait_until 4 is_title poll; then
  is_ranking poll || fail "neither the title nor the name entry after the round"
  enter_name
  wait_title 8 || fail "no title after the name entry"
fi
close_window
expect_clean_exit 10
grep -q "Tilkana:" "$GAME_LOG" && fail "an error: $(grep "Tilkana:" "$GAME_LOG")"
echo "ok: a round from a 2,000-line bank"

# Ten lines are not a round: the box as always, the file and why on stderr.
write_rem "$BANK/00.rem" 10 0
start_game SDL_AUDIODRIVER=dummy
wait_title 15
press z
box=$(find_box 8) || fail "short file: no error box"
grep -q -F "リストのインデックスが範囲を超えています (10) ($BANK/00.rem: 10 lines, a round needs 25)" \
  "$GAME_LOG" || fail "stderr does not name the file and why: $(cat "$GAME_LOG")"
dismiss_box "$box"
wait_title 3 || fail "no title after the box"
close_window
expect_clean_exit 10
echo "ok: a short file names itself on stderr"
echo "PASS"
