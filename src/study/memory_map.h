// SPDX-License-Identifier: MIT
// What a learner knows of a level's kanji, kanji by kanji: never asked,
// still being learned, due for review today, or known. The study screen
// draws it as a grid of small cells and counts each kind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/answer_history.h"

namespace tilkana {

enum class Memory : uint8_t { NeverAsked, Learning, Due, Known };

// A memory that holds three weeks is known; shorter is still being learned.
constexpr double kKnownStability = 21;

// One kanji's memory on `today` (a calendar day). Asked before the schedule
// was kept, a kanji counts as due when it was missed more often than not,
// else as being learned, as the round's draw takes it.
Memory MemoryOf(const KanjiProgress* progress, int today);

struct MemoryCell {
  std::string kanji;  // as the history keys it
  Memory memory = Memory::NeverAsked;
};

struct MemoryMap {
  std::vector<MemoryCell> cells;  // in the order given
  int seen = 0;  // asked at least once
  int due = 0;
  int learning = 0;
  int known = 0;
};

// The map of `kanji` (a level's kanji, in the order the grid shows them).
MemoryMap BuildMemoryMap(const std::vector<std::string>& kanji, const AnswerHistory& history,
                         int today);

// Where the grid's cells fall on a page of `columns` × `rows`: the page
// holding cell `index`, and the first cell of that page.
struct MapPage {
  int page = 0, pages = 1;
  int first = 0, count = 0;
};
MapPage PageOf(int cells, int columns, int rows, int index);

}  // namespace tilkana
