// SPDX-License-Identifier: MIT
// The progress file's text, and the arithmetic of the answer history: a
// round recorded into it, and the rounds one game played merged into the
// file as another game left it.
//
// The file is UTF-8 text, one record a line, the fields parted by tabs:
//
//   tilkana-progress  2  rounds  <rounds recorded>
//   kanji  asked  right  wrong  last asked  last round  stability  difficulty  last review  due  picked instead
//   日     5      4      1      2026-12-19  12          10.9643    2.1112      2026-12-19   2026-12-30  目:1
//
// The first line names the format and its version, the second the columns.
// Then one line per kanji that was ever the hidden one, in Shift-JIS order:
// how often it was asked, answered right and wrong (a wrong pick or the
// clock running out), the date and the round it was last asked in, its
// memory schedule (the stability in days and the difficulty, four decimals
// each, the day of its last review and the day it is due again; "-" in all
// four while it has none), and the kanji picked in its place with how
// often, the most often first ("土:3,士:1"), or "-" when none was. The game
// keeps the kPickedKept most often picked of each kanji, so that no file it
// writes grows past what it reads back.
//
// A file of version 1, the same without the four schedule columns, reads
// with every kanji unscheduled; it is written back as version 2.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/answer_history.h"
#include "base/round_log.h"

namespace tilkana {

// Far above what every kanji of Shift-JIS asked a billion times would need.
constexpr size_t kProgressFileLimit = 4u << 20;
// No count grows past this, so that every file the game writes reads back.
constexpr int kProgressCountLimit = 999'999'999;
// The kanji picked in a kanji's place that the game keeps: the most often
// picked. Of a long play of a large bank the lists once grew without bound,
// past kProgressFileLimit, and the next start refused the file.
constexpr size_t kPickedKept = 10;

// The longest text the game can write: every double-byte code of Shift-JIS
// a kanji (60 lead bytes by 188 trail bytes), three bytes of UTF-8 each,
// every count at its limit, the schedule at its widest (36500.0000, 10.0000
// and two dates), kPickedKept picks each; the two header lines within 256.
constexpr size_t kProgressKeysAtMost = 60 * 188;
constexpr size_t kProgressLineAtMost = 3 + 3 * (1 + 9) + 1 + 10 + 1 + 9 + 1 + 10 + 1 + 7 + 1 +
                                       10 + 1 + 10 + 1 + kPickedKept * (3 + 1 + 9 + 1) + 1;
static_assert(256 + kProgressKeysAtMost * kProgressLineAtMost <= kProgressFileLimit,
              "a progress file the game writes must read back");

struct ParsedProgress {
  bool ok = false;
  AnswerHistory history;
  std::string why;  // which line is wrong, and how, when not ok
};

// Reads the file's text. Anything it does not hold exactly as the game
// writes it (bad UTF-8, a line of the wrong shape, a number out of range,
// a kanji twice) makes the whole file damaged. A byte-order mark, "\r\n"
// and blank lines are let through.
ParsedProgress ParseProgress(std::string_view text);

// The file's text for the history; ParseProgress gives it back.
std::string FormatProgress(const AnswerHistory& history);

// Whether a candidate can be a key of the history: one double-byte
// Shift-JIS character that has a UTF-8 form and comes back from it.
bool IsProgressKey(const std::string& sjis);

// Adds the round's answers, each on the day `date` (YYYY-MM-DD), as round
// rounds + 1. A question whose answer is no candidate, or a candidate that
// cannot be a key, is left out. Each answer is a review of the hidden
// kanji's schedule, rated by RateAnswer; a kanji's second answer of a day
// follows the same-day rule.
void RecordRound(AnswerHistory& history, const RoundLog& log, const std::string& date);

// `base` with the rounds of `added` after its own: the counts summed, the
// later date kept, and the rounds of `added` counted on from base.rounds.
// Of two schedules of one kanji the one of the later review is kept, and
// on the same day the one of `added`, the game writing now.
AnswerHistory MergeHistory(const AnswerHistory& base, const AnswerHistory& added);

// Cuts each kanji's picks to the kPickedKept most often picked; of equal
// counts, those first in Shift-JIS order stay (as the file lists them).
void KeepMostPicked(AnswerHistory& history);

// The schedules of `from` in place of those of `to`, for every kanji of
// `to` that `from` holds: rounds kept aside to be merged later carry the
// schedule reviewed from the whole history, not from the rounds alone.
void TakeSchedules(AnswerHistory& to, const AnswerHistory& from);

// YYYY-MM-DD of the calendar time, on the local clock; 1970-01-01 for a year
// of other than four digits.
std::string LocalDate(int64_t calendarTime);

}  // namespace tilkana
