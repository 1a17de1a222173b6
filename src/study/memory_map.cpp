// SPDX-License-Identifier: MIT
#include "study/memory_map.h"

#include <algorithm>

namespace tilkana {

// The tests run from least to most evidence, and the first that fits wins, so a null or unasked
// record never reaches the card.
Memory MemoryOf(const KanjiProgress* p, int today) {
  if (p == nullptr || p->asked == 0) return Memory::NeverAsked;
  // Asked before the schedule was kept: missed more often than not is as
  // good as due, as the round's draw takes it.
  if (!p->card.Scheduled()) return p->wrong > p->right ? Memory::Due : Memory::Learning;
  // A card due on `today` itself already counts as due. This comes before the stability test, so
  // one of stability 30 that is due today is Due, not Known.
  if (p->card.due <= today) return Memory::Due;
  return p->card.stability >= kKnownStability ? Memory::Known : Memory::Learning;
}

MemoryMap BuildMemoryMap(const std::vector<std::string>& kanji, const AnswerHistory& history,
                         int today) {
  MemoryMap map;
  map.cells.reserve(kanji.size());
  for (const std::string& k : kanji) {
    const auto found = history.kanji.find(k);
    const Memory m = MemoryOf(found == history.kanji.end() ? nullptr : &found->second, today);
    map.cells.push_back({k, m});
    // Each comparison adds 0 or 1, so `seen` stays the sum of the three counts below.
    map.seen += m != Memory::NeverAsked;
    map.due += m == Memory::Due;
    map.learning += m == Memory::Learning;
    map.known += m == Memory::Known;
  }
  return map;
}

MapPage PageOf(int cells, int columns, int rows, int index) {
  MapPage p;
  // At least 1, as the page sums divide by it.
  const int per = std::max(columns * rows, 1);
  // Rounds up: 45 cells at 20 a page give 64 / 20 = 3 pages. No cells still make one page, with a
  // count of 0.
  p.pages = std::max((cells + per - 1) / per, 1);
  // An index outside the cells goes to the nearest one. With those 45 cells, index 44 is on page
  // 2, which starts at cell 40 and counts 5.
  p.page = std::clamp(index, 0, std::max(cells - 1, 0)) / per;
  p.first = p.page * per;
  p.count = std::clamp(cells - p.first, 0, per);
  return p;
}

}  // namespace tilkana
