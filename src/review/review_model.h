// SPDX-License-Identifier: MIT
// What the review after a round shows, as plain data: one item per question
// in the order asked, with the dictionary's entries of the answer and of
// the player's pick, and the cursor's moves over the grid. No drawing here,
// so the tests read the review as the player would.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/answer_history.h"
#include "base/round_log.h"
#include "base/scene.h"
#include "dictionary/kanji_table.h"

namespace tilkana {

// The grid: five questions a row, in the order asked.
inline constexpr int kReviewColumns = 5;

// Shown where the dictionary has nothing: a player's own set, say.
inline constexpr const char* kNoEntry = "—";

struct ReviewItem {
  int number = 0;            // 1-based, in the order asked
  std::string answer;        // the answer kanji, UTF-8
  bool missed = false;       // a wrong pick or the clock ran out
  bool timedOut = false;     // the clock ran out before any pick
  std::string picked;        // the wrong pick, UTF-8; empty unless missed by a pick
  std::optional<KanjiEntry> answerEntry, pickedEntry;
  std::array<std::string, 4> candidates;  // UTF-8
  int answerIndex = 0, pickedIndex = -1;
  // When the answer is next reviewed ("next review in 4 days"); empty when
  // the round kept no schedule.
  std::string nextReview;
};

struct ReviewModel {
  int level = 0;
  std::vector<ReviewItem> items;
  int misses = 0;
  bool cleared = false;
  int finalScore = 0, clearBonus = 0, stage = 0;
  // The kanji still due today over the whole history; -1 without a schedule.
  int dueToday = -1;
};

using KanjiLookup = std::function<std::optional<KanjiEntry>(std::string_view utf8)>;

// The schedules as the round left them, on the calendar day `today`.
struct ReviewSchedule {
  const AnswerHistory& history;
  int today = 0;
};

// The review of one round's log; `lookup` finds a kanji's entry, and
// `schedule`, where the round kept one, tells each answer's next review.
ReviewModel MakeReview(const RoundLog& log, const KanjiLookup& lookup,
                       const ReviewSchedule* schedule = nullptr);

// The cursor after an arrow over `count` items laid out as the grid: Left
// and Right step through the order asked and wrap at its ends; Up and Down
// keep the column and wrap within it. Other actions leave it.
int MoveReviewCursor(int pos, Action a, int count);

// A kanji's readings as a learner reads them, the okurigana after
// KANJIDIC2's '.' in brackets (ひ.く as ひ(く)), a '-' of a prefix or suffix
// kept: each spoken reading once
// (う.まれる and うま.れる are one), the okurigana of one stem together,
// わ.ける and わ.かれる as わ(ける・かれる), and the plain readings before
// those marked as prefix or suffix (-ゆ.き, なま-), each kept in the
// dictionary's order.
std::vector<std::string> ShownReadings(const std::vector<std::string>& readings);

// Items joined by `separator` into lines, line i no wider than widthOf(i)
// by `measure`. A line that breaks after an item keeps the separator's mark
// where it fits, but not its space; an item wider than a line alone breaks inside, after a
// "・" or a space where it can, else between characters. Nothing is left
// out, but for the lines past `maxLines` + 1, which are not made: one more
// line than asked tells that the items do not fit. No items give no lines.
using TextMeasure = std::function<int(std::string_view utf8)>;
std::vector<std::string> WrapItems(const std::vector<std::string>& items,
                                   std::string_view separator,
                                   const std::function<int(int line)>& widthOf,
                                   const TextMeasure& measure, size_t maxLines = SIZE_MAX);

// The longest start of `text` that fits `width` with "…" after it, and the
// "…": the mark of text cut short.
std::string CutToFit(std::string_view text, int width, const TextMeasure& measure);

// The stage reached as the rank table writes it: ALL for a cleared round.
std::string StageText(int stage);

}  // namespace tilkana
