// SPDX-License-Identifier: MIT
// The kanji each level's map shows, from the grades of the kanji table:
// grades 1–2, 3–4, 5–6, and the secondary-school jouyou kanji (grade 8).
// Within a level in Shift-JIS order, which for these kanji is the order of
// their readings, as the school lists of kanji by grade run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "study/study_screen_model.h"

namespace tilkana {

// The level a school grade belongs to, -1 for none (jinmeiyou, no grade).
int LevelOfGrade(int grade);

// Each level's kanji of the table's text (kanji_table.h), as the history
// keys them; kanji Shift-JIS cannot hold are left out, as no round can ask
// them. Lines that are no entry are passed over: a damaged table shows
// what it can.
StudyLevels KanjiOfLevels(std::string_view table);

// Each level's kanji that a line of `banks` (question lines, Shift-JIS)
// holds: a kanji no round can ask (勲, left out of the banks) would stay
// never asked on the map for ever. No lines at all keep every kanji.
StudyLevels OnlyAsked(StudyLevels levels, const std::vector<std::string>& banks);

} // namespace tilkana
