// SPDX-License-Identifier: MIT
// The study screen's rules on plain data: what the map calls each kanji and
// how it counts them, the learner's own confusions, the practice round's
// pairs and order.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/sjis.h"
#include "study/confusions.h"
#include "study/memory_map.h"
#include "study/practice_draw.h"

namespace tilkana {
namespace {

// Builds small histories, question lines and recall tables in memory and checks what the study
// rules make of them. Kanji are written in UTF-8 here and turned into Shift-JIS, the form used for
// the history's keys, the level lists and the lines. The map tests work from schedules and a fixed
// day, the confusion test from counts of wrong picks, and the practice tests from hand-made pairs
// and questions, so each stage is checked without the output of the one before. A literal must
// have a Shift-JIS form, since the result is dereferenced unchecked.
std::string K(const char* utf8) { return *Utf8ToSjis(utf8); }

// The asked count is derived, so it always agrees with right plus wrong. Leaving out the card
// gives a kanji with answers but no schedule.
KanjiProgress Asked(int right, int wrong, Card card = {}) {
  KanjiProgress p;
  p.asked = right + wrong;
  p.right = right;
  p.wrong = wrong;
  p.card = card;
  return p;
}

// A fixed day keeps the due dates below independent of the clock.
constexpr int kToday = 20'000;

TEST(MemoryMap, NamesEachKanjiByItsScheduleAndCountsThem) {
  AnswerHistory h;
  // The card's values are stability, difficulty, last review day and due day. Neither this card
  // nor the next is due yet; the longer stability, 30 against 5, goes with Known rather than
  // Learning.
  h.kanji[K("日")] = Asked(3, 0, {30, 4, kToday - 10, kToday + 20});   // known
  h.kanji[K("目")] = Asked(1, 1, {5, 6, kToday - 2, kToday + 3});      // learning
  h.kanji[K("白")] = Asked(1, 0, {2, 6, kToday - 3, kToday});          // due today
  h.kanji[K("百")] = Asked(0, 2, {});                                   // old file, missed
  h.kanji[K("旧")] = Asked(2, 1, {});                                   // old file, mostly right
  h.kanji[K("千")] = KanjiProgress{};                                   // a line, never asked
  // The last kanji has no entry in the history at all, and must come out the same as the one whose
  // entry was never asked.
  const std::vector<std::string> level{K("日"), K("目"), K("白"), K("百"), K("旧"),
                                       K("千"), K("干")};
  const MemoryMap map = BuildMemoryMap(level, h, kToday);
  ASSERT_EQ(map.cells.size(), level.size());
  const std::vector<Memory> want{Memory::Known,    Memory::Learning,   Memory::Due,
                                 Memory::Due,      Memory::Learning,   Memory::NeverAsked,
                                 Memory::NeverAsked};
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(map.cells[i].kanji, level[i]);
    EXPECT_EQ(map.cells[i].memory, want[i]) << i;
  }
  // Seen is due, learning and known together, 2 + 2 + 1; the two never asked are left out.
  EXPECT_EQ(map.seen, 5);
  EXPECT_EQ(map.due, 2);
  EXPECT_EQ(map.learning, 2);
  EXPECT_EQ(map.known, 1);
  // The next day the learning one is not yet due; two days on it is.
  EXPECT_EQ(MemoryOf(&h.kanji[K("目")], kToday + 3), Memory::Due);
  // The card falls due on kToday + 3: that day itself already counts as due, the day before does
  // not.
  EXPECT_EQ(MemoryOf(&h.kanji[K("目")], kToday + 2), Memory::Learning);
}

struct PageCase {
  int cells, columns, rows, index;
  MapPage want;
};

TEST(MemoryMap, PagesHoldWholeRowsAndTheCursorsCell) {
  // A page holds 40 × 20 = 800 cells, so 2131 cells fill two pages and leave 531 on the third.
  // Index 5000 is held to the last cell and -3 to the first; an empty map still has one page.
  for (const PageCase& c : {PageCase{2131, 40, 20, 0, {0, 3, 0, 800}},
                            PageCase{2131, 40, 20, 799, {0, 3, 0, 800}},
                            PageCase{2131, 40, 20, 800, {1, 3, 800, 800}},
                            PageCase{2131, 40, 20, 2130, {2, 3, 1600, 531}},
                            PageCase{2131, 40, 20, 5000, {2, 3, 1600, 531}},
                            PageCase{240, 40, 20, -3, {0, 1, 0, 240}},
                            PageCase{0, 40, 20, 0, {0, 1, 0, 0}}}) {
    const MapPage p = PageOf(c.cells, c.columns, c.rows, c.index);
    EXPECT_EQ((std::tuple{p.page, p.pages, p.first, p.count}),
              (std::tuple{c.want.page, c.want.pages, c.want.first, c.want.count}))
        << c.cells << " cells, index " << c.index;
  }
}

TEST(Confusions, CountBothWaysMostFirstTiesInAFixedOrder) {
  AnswerHistory h;
  // Three picks one way and two the other make the single pair of 5 expected at the top.
  h.kanji[K("土")].picked = {{K("士"), 3}};
  h.kanji[K("士")].picked = {{K("土"), 2}, {K("上"), 1}};
  h.kanji[K("未")].picked = {{K("末"), 4}};
  h.kanji[K("千")].picked = {{K("干"), 1}, {K("千"), 9}};  // itself: never a confusion
  const std::vector<Confusion> top = TopConfusions(h, 10);
  ASSERT_EQ(top.size(), 4u);
  EXPECT_EQ(top[0].times, 5);
  // Compared as sets, so the order of the two kanji inside the pair does not matter here.
  EXPECT_EQ(std::set({top[0].first, top[0].second}), std::set({K("土"), K("士")}));
  EXPECT_EQ(top[1].times, 4);
  EXPECT_EQ(std::set({top[1].first, top[1].second}), std::set({K("未"), K("末")}));
  EXPECT_LT(top[2].first, top[2].second);
  EXPECT_EQ(top[2].times, 1);
  EXPECT_EQ(top[3].times, 1);
  // The two pairs seen once are ordered by their kanji, which keeps the list the same from run to
  // run.
  EXPECT_LT(std::pair(top[2].first, top[2].second), std::pair(top[3].first, top[3].second));
  EXPECT_EQ(TopConfusions(h, 1).size(), 1u);
}

TEST(Practice, EachPairGetsALineAndItsWeakerKanjiIsTheAnswer) {
  const std::vector<std::string> lines{K("日目白百"), K("土士上工"), K("未末木本"),
                                       K("千干午牛"), K("土士王玉")};
  const std::vector<Confusion> pairs{{K("士"), K("土"), 5}, {K("士"), K("土"), 4},
                                     {K("末"), K("未"), 3}, {K("右"), K("石"), 2}};
  const std::map<std::string, double> recall{{K("士"), 0.9}, {K("土"), 0.4},
                                             {K("末"), 0.5}, {K("未"), 0.8}};
  const auto recallOf = [&](const std::string& k) {
    const auto f = recall.find(k);
    return f == recall.end() ? 1.0 : f->second;
  };
  const std::vector<PracticeQuestion> got = PairLines(lines, pairs, recallOf, 5);
  // The pair again takes its next line, its weaker kanji already an answer:
  // the other one; the pair no line holds is passed over.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ((std::tuple{got[0].line, got[0].answer, got[0].confusion}), (std::tuple{1, 0, true}));
  EXPECT_EQ((std::tuple{got[1].line, got[1].answer}), (std::tuple{4, 1}));
  EXPECT_EQ((std::tuple{got[2].line, got[2].answer}), (std::tuple{2, 1}));
  EXPECT_EQ(PairLines(lines, pairs, recallOf, 1).size(), 1u);
}

TEST(Practice, PairsLinesAreNeverBackToBack) {
  Random rand;
  for (int pairs = 0; pairs <= 12; ++pairs)
    for (int others = 0; others <= 12; ++others) {
      std::vector<PracticeQuestion> p, o;
      for (int i = 0; i < pairs; ++i) p.push_back({i, 0, true});
      // Numbering from 100 keeps these lines apart from the pairs' 0 to 11, so a repeat found
      // below is a real one.
      for (int i = 0; i < others; ++i) o.push_back({100 + i, 1, false});
      const std::vector<PracticeQuestion> round = ArrangePractice(p, o, rand);
      // Pair lines need another line between them, so 3 others leave room for 4 pairs: 12 pairs
      // and 3 others give a round of 7. The others are all kept.
      const int usedPairs = std::min(pairs, others + 1);
      ASSERT_EQ(static_cast<int>(round.size()), usedPairs + others) << pairs << "/" << others;
      std::set<int> seen;
      for (size_t i = 0; i < round.size(); ++i) {
        EXPECT_TRUE(seen.insert(round[i].line).second) << "a line twice";
        if (i > 0) {
          EXPECT_FALSE(round[i].confusion && round[i - 1].confusion) << i;
        }
      }
      if (pairs > 0) {
        EXPECT_TRUE(round.front().confusion) << "the first pair comes first";
      }
    }
}

}  // namespace
}  // namespace tilkana
