// SPDX-License-Identifier: MIT
#include "study/study_screen_model.h"

#include <algorithm>

#include "platform/sjis.h"
#include "platform/translate.h"

namespace tilkana {

StudyView MakeStudyView(const StudyState &state, const StudyLevels &levels,
                        const AnswerHistory &history, int today,
                        const StudyLookup &lookup, const TodayView &todaysSet) {
  StudyView v;
  v.state = state;
  // The level is clamped before it indexes `levels`, and the cursor against that level's size, so
  // a state left from a longer level still points at a cell. An empty level gives cursor 0.
  v.state.level = std::clamp(state.level, 0, kStudyLevels - 1);
  v.today = today;
  const std::vector<std::string> &kanji = levels[v.state.level];
  v.state.cursor = std::clamp(state.cursor, 0,
                              std::max(static_cast<int>(kanji.size()) - 1, 0));
  v.map = BuildMemoryMap(kanji, history, today);
  const int cells = static_cast<int>(kanji.size());
  v.grid = GridOf(cells);
  // Uses the clamped cursor, so the page shown holds it.
  v.page = PageOf(cells, v.grid.columns, v.grid.rows, v.state.cursor);
  for (const std::vector<std::string> &level : levels) {
    v.allKanji += static_cast<int>(level.size());
    for (const std::string &k : level) {
      const auto at = history.kanji.find(k);
      // A record with nothing asked does not count, the same test MemoryOf makes.
      v.allSeen += at != history.kanji.end() && at->second.asked > 0;
    }
  }
  v.dueToday = CountDue(history, today);
  // On an empty level the cursor's fields keep their defaults, as there is no cell 0 to read.
  if (cells > 0) {
    const MemoryCell &cell = v.map.cells[v.state.cursor];
    v.cursor.kanji = SjisToUtf8(cell.kanji);
    v.cursor.memory = cell.memory;
    // Calling an empty std::function throws, so without a lookup the entry stays unset.
    if (lookup)
      v.cursor.entry = lookup(v.cursor.kanji);
    // Looked up by the cell's own key, not the UTF-8 text made from it above.
    if (const auto at = history.kanji.find(cell.kanji);
        at != history.kanji.end())
      v.cursor.progress = at->second;
  }
  v.pairs = TopConfusions(history, kLookAlikesShown);
  for (const Confusion &c : v.pairs) {
    std::array<std::string, 2> meanings;
    for (int k = 0; k < 2 && lookup; ++k) {
      const std::optional<KanjiEntry> e =
          lookup(SjisToUtf8(k == 0 ? c.first : c.second));
      if (e && !e->meanings.empty())
        meanings[k] = e->meanings.front();
    }
    // Added even when both meanings are empty, so that index i here matches index i in `pairs`.
    v.pairMeanings.push_back(std::move(meanings));
  }
  v.todaysSet = todaysSet;
  return v;
}

// Takes the same sizes MakeStudyView gives to GridOf, so the keys move over the grid that is
// drawn.
StudyContext ContextOf(const StudyLevels &levels,
                       const std::array<bool, kStudyLevels> &playedToday) {
  StudyContext c;
  for (int i = 0; i < kStudyLevels; ++i)
    c.cells[i] = static_cast<int>(levels[i].size());
  c.playedToday = playedToday;
  return c;
}

std::string Grouped(int n) {
  // Widened before the sign is dropped, as the lowest int has no positive counterpart.
  std::string digits = std::to_string(n < 0 ? -static_cast<long long>(n) : n),
              out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: in 2131 that is before the
    // second digit, with three left.
    if (i > 0 && (digits.size() - i) % 3 == 0)
      out += ',';
    out += digits[i];
  }
  return (n < 0 ? "-" : "") + out;
}

std::string CountsText(int seen, int total, int due) {
  return Tr("出題済み %1$s / %2$s · 今日の復習 %3$s", Grouped(seen),
            Grouped(total), Grouped(due));
}

std::string LevelText(int level) {
  // Level 1 gives grades 3 and 4. A number outside 0 to 2 gets the secondary school text.
  if (level >= 0 && level <= 2)
    return Tr("小学 %1$d・%2$d 年", 2 * level + 1, 2 * level + 2);
  return Tr("中学以上 (常用漢字)");
}

} // namespace tilkana
