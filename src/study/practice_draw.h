// SPDX-License-Identifier: MIT
// A practice round: the lines the schedule would ask today, and among them
// the learner's own look-alikes: for each of their most confused pairs a
// line that holds both, its answer the one of the two with the weaker
// memory. Look-alike lines are spread out, never two in a row, so the
// round does not turn into a drill of one pair after another.
//
// The form draws it in three steps: PairLines for the pairs, the
// schedule's own draw of the lines left, ArrangePractice for the order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/random.h"
#include "study/confusions.h"

namespace tilkana {

// At most one question in this many is a look-alike line.
constexpr int kConfusionShareOf = 3;

struct PracticeQuestion {
  int line = 0;
  int answer = 0;  // the candidate that is the answer, 0-3
  bool confusion = false;  // a line of one of the learner's own pairs
};

// For each pair in turn, the first line that holds both of its kanji and
// was not taken by an earlier pair, up to `most` lines; the answer is the
// kanji of the two whose `recall` is lower, the other where the weaker one
// is already an answer. Pairs no line holds are passed over.
std::vector<PracticeQuestion> PairLines(const std::vector<std::string>& lines,
                                        const std::vector<Confusion>& confusions,
                                        const std::function<double(const std::string&)>& recall,
                                        int most);

// The round's order: the other questions shuffled, a pair's line first and
// then after every other question, never two pairs' lines in a row (pairs'
// lines left over once the others run out are left out).
std::vector<PracticeQuestion> ArrangePractice(const std::vector<PracticeQuestion>& pairs,
                                              std::vector<PracticeQuestion> others, Random& rand);

}  // namespace tilkana
