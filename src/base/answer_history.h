// SPDX-License-Identifier: MIT
// What the player has answered over all rounds, kanji by kanji: the progress
// file keeps it, and the question draw leans on it.
#pragma once

#include <map>
#include <string>

#include "schedule/fsrs.h"

namespace tilkana {

struct KanjiProgress {
  int asked = 0;  // times it was the hidden kanji
  int right = 0;
  int wrong = 0;             // a wrong pick or the clock running out
  std::string lastDate;      // YYYY-MM-DD of the last round that asked it
  int lastRound = 0;         // AnswerHistory::rounds when it was last asked
  std::map<std::string, int> picked;  // kanji picked in its place, and how often
  Card card{};  // its memory schedule; unscheduled until its first review
};

struct AnswerHistory {
  int rounds = 0;  // rounds recorded so far
  // By the kanji as the question records hold it (two Shift-JIS bytes).
  std::map<std::string, KanjiProgress> kanji;
};

// How many kanji are due for review on `today` (a calendar day), overdue
// ones included: the count a learner is shown.
inline int CountDue(const AnswerHistory& history, int today) {
  int due = 0;
  for (const auto& entry : history.kanji)
    due += entry.second.card.Scheduled() && entry.second.card.due <= today;
  return due;
}

}  // namespace tilkana
