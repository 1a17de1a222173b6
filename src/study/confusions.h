// SPDX-License-Identifier: MIT
// The learner's own look-alikes: the pairs of kanji they mistook for each
// other, read from the progress file's picked-instead counts. A pair counts
// both ways: 土 picked for 士 and 士 picked for 土 are one confusion.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/answer_history.h"

namespace tilkana {

struct Confusion {
  std::string first, second;  // the pair, first < second by bytes
  int times = 0;              // picks of either in the other's place
};

// The `most` pairs confused most often, most first; ties in byte order of
// the pair, so the list is the same on every machine.
std::vector<Confusion> TopConfusions(const AnswerHistory& history, size_t most);

}  // namespace tilkana
