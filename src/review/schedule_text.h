// SPDX-License-Identifier: MIT
// A kanji's schedule as a learner reads it, on the review and the study
// screen alike.
#pragma once

#include <string>

#include "base/answer_history.h"

namespace tilkana {

// When a kanji is next reviewed: "next review in 4 days", "due today",
// "never asked", in the player's language.
std::string ScheduleText(const KanjiProgress& progress, int today);

// How many kanji are still due today, as the review's summary says it.
std::string DueTodayText(int due);

}  // namespace tilkana
