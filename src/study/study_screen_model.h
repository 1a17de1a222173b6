// SPDX-License-Identifier: MIT
// What the study screen shows, as plain data: the level's map with its
// counts, the cursor's kanji with its dictionary entry and schedule, the
// learner's look-alikes and today's set. The form gathers the inputs; the
// drawing reads only this.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/answer_history.h"
#include "dictionary/kanji_table.h"
#include "review/schedule_text.h"
#include "study/confusions.h"
#include "study/memory_map.h"
#include "study/study_keys.h"

namespace tilkana {

// The look-alike pairs the pane shows.
inline constexpr size_t kLookAlikesShown = 6;

// Each level's kanji, as the history keys them (Shift-JIS), in the map's order.
using StudyLevels = std::array<std::vector<std::string>, kStudyLevels>;

struct StudyCursor {
  std::string kanji; // UTF-8; empty on an empty map
  Memory memory = Memory::NeverAsked;
  std::optional<KanjiEntry> entry;
  KanjiProgress progress; // nothing asked while never asked
};

// Today's set at the level shown, as the progress file's days tell it.
struct TodayView {
  std::string date; // YYYY-MM-DD
  bool played = false;
  int score = 0;
  bool cleared = false;
  int streak = 0;
};

struct StudyView {
  StudyState state;
  int today = 0; // the calendar day
  MemoryMap map; // of the level shown
  MapGrid grid;
  MapPage page; // of the map, the one holding the cursor
  // Over every level: what the learner has met, and what is due today (of
  // every kanji asked, as the review counts it).
  int allSeen = 0, allKanji = 0, dueToday = 0;
  StudyCursor cursor;
  std::vector<Confusion>
      pairs; // the most confused first, as the history keys them
  // Each pair's first meanings, to tell the two apart ("" where the
  // dictionary has none).
  std::vector<std::array<std::string, 2>> pairMeanings;
  TodayView todaysSet;
};

using StudyLookup =
    std::function<std::optional<KanjiEntry>(std::string_view utf8)>;

StudyView MakeStudyView(const StudyState &state, const StudyLevels &levels,
                        const AnswerHistory &history, int today,
                        const StudyLookup &lookup, const TodayView &todaysSet);

// The cells of each level, for the keys.
StudyContext ContextOf(const StudyLevels &levels,
                       const std::array<bool, kStudyLevels> &playedToday);

// 2131 as "2,131".
std::string Grouped(int n);

// "seen 812 / 2,131 · due today 37", in the player's language.
std::string CountsText(int seen, int total, int due);

// The grades a level's map shows: "grades 1–2", "secondary school".
std::string LevelText(int level);

} // namespace tilkana
