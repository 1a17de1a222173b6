// SPDX-License-Identifier: MIT
// The study screen from the shipped kanji table and a learner's history:
// each level's kanji, the counts and schedule texts in both languages, the
// picture drawn with the game's own faces and probed where its parts stand,
// and the colours of its text against what they stand on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "bmp/bmp_writer.h"
#include "dictionary/kanji_dictionary.h"
#include "platform/sdl/text_renderer.h"
#include "platform/sjis.h"
#include "platform/translate.h"
#include "review/review_layout.h"
#include "questions/question_source.h"
#include "questions/question_text.h"
#include "study/level_kanji.h"
#include "study/study_screen_draw.h"

namespace tilkana {
namespace {

using namespace review_layout;
using namespace study_layout;

std::string K(const char *utf8) { return *Utf8ToSjis(utf8); }

constexpr int kToday = 20'820; // 2027-01-03

KanjiProgress Asked(int right, int wrong, Card card = {}) {
  KanjiProgress p;
  p.asked = right + wrong;
  p.right = right;
  p.wrong = wrong;
  p.card = card;
  return p;
}

std::string ReadAll(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class StudyScreen : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    text_ = new FontTextRenderer();
    dictionary_ =
        new KanjiDictionary(std::string(TILKANA_DATA_DIR) + kKanjiTableName);
    levels_ = new StudyLevels(KanjiOfLevels(
        ReadAll(std::string(TILKANA_DATA_DIR) + kKanjiTableName)));
  }
  static void TearDownTestSuite() {
    delete text_;
    delete dictionary_;
    delete levels_;
  }
  void TearDown() override {
    StartTranslation(Language::Japanese, TILKANA_DATA_DIR "locale/");
  }

  // A learner two weeks in: level 0's first kanji met in each memory, a few
  // of level 3, and two pairs confused.
  static AnswerHistory History() {
    AnswerHistory h;
    const std::vector<std::string> &l0 = (*levels_)[0];
    h.kanji[l0[0]] = Asked(5, 0, {30, 4, kToday - 10, kToday + 20}); // known
    h.kanji[l0[1]] =
        Asked(1, 1, {5, 6, kToday - 2, kToday + 4}); // learning, in 4 days
    h.kanji[l0[2]] = Asked(1, 2, {2, 7, kToday - 3, kToday});     // due today
    h.kanji[l0[3]] = Asked(0, 3, {1, 8, kToday - 5, kToday - 3}); // overdue
    h.kanji[(*levels_)[3][0]] = Asked(2, 0, {40, 3, kToday - 1, kToday + 39});
    h.kanji[K("土")].picked[K("士")] = 3;
    h.kanji[K("士")].picked[K("土")] = 2;
    h.kanji[K("未")].picked[K("末")] = 4;
    h.kanji[K("土")].asked = 4;
    h.kanji[K("未")].asked = 4;
    return h;
  }
  static StudyView View(const StudyState &s, const AnswerHistory &h,
                        TodayView today = {}) {
    if (today.date.empty())
      today.date = "2027-01-03";
    return MakeStudyView(
        s, *levels_, h, kToday,
        [](std::string_view k) { return dictionary_->Lookup(k); }, today);
  }
  static int Width(const char *face, int points, std::string_view s) {
    return text_->TextSizeUtf8(Font{face, points, kInk}, s).width;
  }
  Bitmap Draw(const StudyView &v, const std::string &name) {
    Bitmap b(640, 480);
    DrawStudyScreen(b, *text_, v, Bitmap());
    // Kept as BMP in $TILKANA_STUDY_SHOTS, if set, for a person to look at.
    if (const char *folder = std::getenv("TILKANA_STUDY_SHOTS")) {
      std::vector<uint32_t> rgb;
      for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
          rgb.push_back(b.Pixel(x, y) & 0xFFFFFF);
      const std::vector<uint8_t> bytes =
          bmp::Encode(b.Width(), b.Height(), rgb);
      std::ofstream(std::string(folder) + "/" + name + ".bmp", std::ios::binary)
          .write(reinterpret_cast<const char *>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    }
    return b;
  }
  // Whether any pixel of the rectangle has the colour.
  static bool Holds(const Bitmap &b, Rect r, uint32_t color) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (b.Pixel(x, y) == color)
          return true;
    return false;
  }

  static inline FontTextRenderer *text_ = nullptr;
  static inline KanjiDictionary *dictionary_ = nullptr;
  static inline StudyLevels *levels_ = nullptr;
};

TEST_F(StudyScreen, EachLevelHoldsItsGradesKanjiInShiftJisOrder) {
  const StudyLevels &l = *levels_;
  EXPECT_EQ(l[0].size(), 240u);
  EXPECT_EQ(l[1].size(), 402u);
  EXPECT_EQ(l[2].size(), 384u);
  EXPECT_EQ(l[3].size(), 1106u); // the 1,110 but the four Shift-JIS cannot hold
  EXPECT_TRUE(std::is_sorted(l[0].begin(), l[0].end(),
                             [](const std::string &a, const std::string &b) {
                               return static_cast<unsigned char>(a[0]) * 256 +
                                          static_cast<unsigned char>(a[1]) <
                                      static_cast<unsigned char>(b[0]) * 256 +
                                          static_cast<unsigned char>(b[1]);
                             }));
  EXPECT_NE(std::find(l[0].begin(), l[0].end(), K("日")), l[0].end());
  EXPECT_NE(std::find(l[3].begin(), l[3].end(), K("勲")), l[3].end());
  for (const int g : {1, 2, 3, 4, 5, 6, 8})
    EXPECT_EQ(LevelOfGrade(g), g == 8 ? 3 : (g - 1) / 2);
  for (const int g : {0, 7, 9, 10})
    EXPECT_EQ(LevelOfGrade(g), -1);
  // A damaged line is passed over, the rest kept.
  const StudyLevels some = KanjiOfLevels(
      "#kanji\ton\tkun\tmeanings\tgrade\tstrokes\tfreq\n"
      "日\tニチ\tひ\tday\t1\t4\t1\nbroken\n目\tモク\tめ\teye\t1\t5\t76\n"
      "亜\tア\t\tAsia\t8\t7\t1509\n丑\tチュウ\tうし\tox\t9\t4\t\n");
  EXPECT_EQ(some[0], (std::vector<std::string>{K("日"), K("目")}));
  EXPECT_EQ(some[3], std::vector<std::string>{K("亜")});
}

// The map holds what a round can ask: every kanji of the grades the shipped
// banks hold, which is all of them but 勲.
TEST_F(StudyScreen, TheMapsHoldTheKanjiTheBanksAsk) {
  std::vector<std::string> banks;
  for (int f = 0; f < kStudyLevels; ++f)
    for (std::string &line : SplitLines(ReadQuestionFile(
             std::string(TILKANA_DATA_DIR) + "data/" + QuestionFileName(f))))
      banks.push_back(std::move(line));
  const StudyLevels asked = OnlyAsked(*levels_, banks);
  EXPECT_EQ(asked[0], (*levels_)[0]);
  EXPECT_EQ(asked[1], (*levels_)[1]);
  EXPECT_EQ(asked[2], (*levels_)[2]);
  ASSERT_EQ(asked[3].size(), 1105u);
  EXPECT_EQ(std::find(asked[3].begin(), asked[3].end(), K("勲")), asked[3].end());
  EXPECT_EQ(OnlyAsked(*levels_, {}), *levels_) << "no banks read: every kanji";
}

TEST_F(StudyScreen, CountsTheLevelAndEveryLevelForAFixtureHistory) {
  const StudyView v = View({0, 2, StudyPane::Map}, History());
  // 土 (grade 1) asked before the schedule and never missed: learning.
  EXPECT_EQ(v.map.seen, 5);
  EXPECT_EQ(v.map.known, 1);
  EXPECT_EQ(v.map.learning, 2);
  EXPECT_EQ(v.map.due, 2);
  EXPECT_EQ(v.allKanji, 2132);
  // 土, 士 and 未 are level 0 and 3 kanji asked too; 末 was only picked.
  EXPECT_EQ(v.allSeen, 7);
  EXPECT_EQ(v.dueToday, 2);
  EXPECT_EQ(CountsText(v.allSeen, v.allKanji, v.dueToday),
            "出題済み 7 / 2,132 · 今日の復習 2");
  StartTranslation(Language::English, TILKANA_DATA_DIR "locale/");
  EXPECT_EQ(CountsText(812, 2131, 37), "SEEN 812 / 2,131 · DUE TODAY 37");
  // The cursor's kanji, its entry and schedule.
  EXPECT_EQ(v.cursor.kanji, SjisToUtf8((*levels_)[0][2]));
  EXPECT_EQ(v.cursor.memory, Memory::Due);
  ASSERT_TRUE(v.cursor.entry.has_value());
  EXPECT_EQ(v.cursor.progress.wrong, 2);
  // The pairs, most confused first.
  ASSERT_EQ(v.pairs.size(), 2u);
  EXPECT_EQ(v.pairs[0].times, 5);
  EXPECT_EQ(v.pairs[1].times, 4);
  for (const int n : {0, 7, 999, 1000, 2131, 1234567}) {
    const std::string g = Grouped(n);
    EXPECT_EQ(g, n == 1000      ? "1,000"
                 : n == 2131    ? "2,131"
                 : n == 1234567 ? "1,234,567"
                                : std::to_string(n));
  }
}

TEST_F(StudyScreen, SaysWhenEachKanjiIsNextReviewed) {
  struct Case {
    KanjiProgress p;
    const char *ja;
    const char *en;
  };
  const Case cases[] = {
      {KanjiProgress{}, "まだ出ていません", "NEVER ASKED"},
      {Asked(1, 2), "次の出題で予定が決まります",
       "ASKED BEFORE THE SCHEDULE: SET AT ITS NEXT ANSWER"},
      {Asked(1, 0, {2, 5, kToday - 3, kToday - 1}), "復習日を 1 日過ぎています",
       "DUE, 1 DAYS OVERDUE"},
      {Asked(1, 0, {2, 5, kToday - 2, kToday}), "今日が復習日です",
       "DUE TODAY"},
      {Asked(1, 0, {2, 5, kToday - 1, kToday + 1}), "次の復習は明日",
       "NEXT REVIEW TOMORROW"},
      {Asked(1, 0, {4, 5, kToday, kToday + 4}), "次の復習まで 4 日",
       "NEXT REVIEW IN 4 DAYS"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ScheduleText(c.p, kToday), c.ja);
  StartTranslation(Language::English, TILKANA_DATA_DIR "locale/");
  for (const Case &c : cases)
    EXPECT_EQ(ScheduleText(c.p, kToday), c.en);
  EXPECT_EQ(LevelText(1), "GRADES 3–4");
  EXPECT_EQ(LevelText(3), "SECONDARY SCHOOL (JŌYŌ)");
}

TEST_F(StudyScreen,
       TheMapShowsEveryCellInItsMemorysColourTheCursorAndThePanel) {
  const AnswerHistory h = History();
  StudyState s{0, 0, StudyPane::Map};
  const StudyContext context = ContextOf(*levels_, {});
  // Two to the right: the due one.
  for (int i = 0; i < 2; ++i)
    s = PressStudyKey(s, StudyKey::Right, context).state;
  const StudyView v = View(s, h);
  const Bitmap b = Draw(v, "study_map_level0");
  ASSERT_EQ(v.page.count, 240);
  // Every cell's corner away from the cursor, whose frame reaches over its
  // neighbours' edges.
  for (int i = 0; i < v.page.count; ++i) {
    const Rect r = CellRect(v, i);
    const bool right = i % v.grid.columns > s.cursor % v.grid.columns;
    const bool below = i / v.grid.columns > s.cursor / v.grid.columns;
    ASSERT_EQ(
        b.Pixel(right ? r.right - 1 : r.left, below ? r.bottom - 1 : r.top),
        CellColor(v.map.cells[i].memory))
        << i;
  }
  EXPECT_EQ(v.map.cells[0].memory, Memory::Known);
  EXPECT_EQ(v.map.cells[1].memory, Memory::Learning);
  EXPECT_EQ(v.map.cells[3].memory, Memory::Due);
  // A cell's kanji drawn in it, and the cursor's frame around cell 2 alone.
  const Rect two = CellRect(v, 2);
  EXPECT_TRUE(Holds(
      b, {two.left + 2, two.top + 2, two.right - 2, two.bottom - 2}, kCellInk));
  EXPECT_EQ(b.Pixel(two.left - 3, two.top + 5), kCursor);
  EXPECT_NE(b.Pixel(CellRect(v, 5).left - 3, CellRect(v, 5).top + 5), kCursor);
  // The panel: the kanji large, the schedule in the due colour.
  EXPECT_TRUE(
      Holds(b, {kDetailX + 20, kBigY + 20, kDetailX + 100, kBigY + 100}, kInk));
  EXPECT_TRUE(
      Holds(b, {kDetailX, kBigY + kBigSize, kDetailRight, kCreditY}, kDue));
  // The legend's swatches, and the key line.
  EXPECT_TRUE(Holds(b, {kMapX, kLegendY, 320, kLegendY + 14}, kNeverAsked));
  EXPECT_TRUE(Holds(b, {0, kFooterY, 640, 480}, kText));
}

TEST_F(StudyScreen, PagedToTheSecondarySchoolLevelItsThousandCellsFitOnePage) {
  StudyState s{2, 20, StudyPane::Map}; // the last column of level 2
  const StudyContext context = ContextOf(*levels_, {});
  s = PressStudyKey(s, StudyKey::Right, context).state;
  ASSERT_EQ(s.level, 3);
  const StudyView v = View(s, History());
  const Bitmap b = Draw(v, "study_map_level3");
  EXPECT_EQ(v.grid.pitch, 10);
  EXPECT_EQ(v.page.pages, 1);
  EXPECT_EQ(v.page.count, 1106);
  EXPECT_EQ(b.Pixel(CellRect(v, 0).left + 4, CellRect(v, 0).top + 4), kKnown);
  EXPECT_EQ(b.Pixel(CellRect(v, 1105).left + 4, CellRect(v, 1105).top + 4),
            kNeverAsked);
  // On the same row, the first cell: the level's one known kanji, in the panel
  // too.
  EXPECT_EQ(s.cursor, 0);
  EXPECT_EQ(v.cursor.memory, Memory::Known);
  EXPECT_TRUE(
      Holds(b, {kDetailX, kBigY + kBigSize, kDetailRight, kCreditY}, kKnown));
}

TEST_F(StudyScreen, TheLookAlikesStandSideBySideLargeWithTheirCounts) {
  const StudyView v = View({0, 0, StudyPane::LookAlikes}, History());
  const Bitmap b = Draw(v, "study_lookalikes");
  // Two pairs: two cream boxes each, with ink in them; no third pair.
  EXPECT_EQ(b.Pixel(kMapX + 1, 79), kCream);
  EXPECT_EQ(b.Pixel(kMapX + 96 + 1, 79), kCream);
  EXPECT_EQ(b.Pixel(kMapX + 310 + 1, 79), kCream);
  EXPECT_TRUE(Holds(b, {kMapX + 10, 88, kMapX + 80, 160}, kInk));
  EXPECT_NE(b.Pixel(kMapX + 1, 79 + 108), kCream);
  // Under each kanji, its first meaning, to tell them apart.
  ASSERT_EQ(v.pairMeanings.size(), 2u);
  EXPECT_EQ(
      v.pairMeanings[0][0],
      dictionary_->Lookup(SjisToUtf8(v.pairs[0].first))->meanings.front());
  EXPECT_NE(v.pairMeanings[0][0], v.pairMeanings[0][1]);
  EXPECT_TRUE(Holds(b, {kMapX, 78 + 90, kMapX + 88, 78 + 104}, kDim));
  const StudyView none = View({0, 0, StudyPane::LookAlikes}, AnswerHistory());
  EXPECT_TRUE(none.pairs.empty());
  const Bitmap empty = Draw(none, "study_lookalikes_none");
  EXPECT_NE(empty.Pixel(kMapX + 1, 79), kCream);
}

TEST_F(StudyScreen, TodaysSetShowsWhetherPlayedTheScoreAndTheStreak) {
  const Bitmap before = Draw(View({1, 0, StudyPane::Today}, History(),
                                  {"2027-01-03", false, 0, false, 4}),
                             "study_today_to_play");
  const Bitmap after = Draw(View({1, 0, StudyPane::Today}, History(),
                                 {"2027-01-03", true, 1830, true, 5}),
                            "study_today_played");
  // Played: the score line in green; not yet: none.
  EXPECT_TRUE(Holds(after, {kMapX, 100, 400, 140}, kGreen));
  EXPECT_FALSE(Holds(before, {kMapX, 100, 400, 140}, kGreen));
  // The streak in gold on both.
  EXPECT_TRUE(Holds(before, {kMapX, 180, 300, 260}, kGold));
  EXPECT_TRUE(Holds(after, {kMapX, 180, 300, 260}, kGold));
  StartTranslation(Language::English, TILKANA_DATA_DIR "locale/");
  Draw(View({1, 0, StudyPane::Today}, History(),
            {"2027-01-03", true, 1830, true, 5}),
       "study_today_played_en");
  Draw(View({0, 2, StudyPane::Map}, History()), "study_map_level0_en");
}

TEST_F(StudyScreen, ThePanelOfEveryKanjiStaysInsideItsRoom) {
  std::string faults;
  for (const std::vector<std::string> &level : *levels_) {
    for (const std::string &k : level) {
      StudyCursor c;
      c.kanji = SjisToUtf8(k);
      c.entry = dictionary_->Lookup(c.kanji);
      c.progress = Asked(12, 7, {123.4567, 5, kToday - 3, kToday + 120});
      for (const ReviewRun &r : LayOutStudyPanel(c, kToday, Width)) {
        const int w = Width(r.face, r.points, r.text);
        const bool beside = r.y < kBigY + kBigSize;
        if (r.x + w > kDetailRight || r.y + r.points * 4 / 3 > kCreditY ||
            (beside && r.x < kReadX))
          faults += c.kanji + ": " + r.text + "\n";
      }
    }
  }
  EXPECT_EQ(faults, "");
}

// WCAG's contrast ratio of two opaque colours.
double Luminance(uint32_t c) {
  double sum = 0;
  const double weight[] = {0.0722, 0.7152, 0.2126};
  for (int i = 0; i < 3; ++i) {
    const double v = ((c >> (8 * i)) & 0xFF) / 255.0;
    sum += weight[i] *
           (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
  }
  return sum;
}
double Contrast(uint32_t a, uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(StudyColours, EveryTextStandsOutFromWhatItIsDrawnOn) {
  struct Pair {
    const char *what;
    uint32_t text, under;
  };
  for (const Pair &p :
       {Pair{"a kanji on a learning cell", kCellInk, kLearning},
        Pair{"a kanji on a due cell", kCellInk, kDue},
        Pair{"a kanji on a known cell", kCellInk, kKnown},
        Pair{"a kanji never asked on its cell", kDimInk, kNeverAsked},
        Pair{"learning, in the panel", kLearning, kBackground},
        Pair{"due, in the panel", kDue, kBackground},
        Pair{"known, in the panel", kKnown, kBackground},
        Pair{"never asked, in the panel", kDim, kBackground},
        Pair{"the pane shown, on its tab", kCream, kPanel},
        Pair{"the panes not shown", kDim, kBackground},
        Pair{"the played score", kGreen, kBackground},
        Pair{"the streak", kGold, kBackground}})
    EXPECT_GE(Contrast(p.text, p.under), 4.5) << p.what;
  // The cursor's frame stands out from every cell it may sit beside.
  for (const uint32_t cell :
       {kNeverAsked, kLearning, kKnown, kDue, kBackground})
    EXPECT_GE(Contrast(kCursor, cell) + Contrast(kCursor, kBackground), 3.0);
}

} // namespace
} // namespace tilkana
