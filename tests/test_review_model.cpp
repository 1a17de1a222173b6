// SPDX-License-Identifier: MIT
// The review's model: what it lists, how its cursor moves, how it fits
// readings and meanings.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/sjis.h"
#include "review/review_layout.h"
#include "review/review_model.h"

namespace tilkana::testing {
namespace {

std::string Sjis(const char* utf8) { return Utf8ToSjis(utf8).value(); }

AskedQuestion Asked(const char* a, const char* b, const char* c, const char* d, int answer,
                    int picked) {
  return {{Sjis(a), Sjis(b), Sjis(c), Sjis(d)}, answer, picked};
}

std::optional<KanjiEntry> SmallDictionary(std::string_view kanji) {
  if (kanji == "日") return KanjiEntry{"日", {"ニチ", "ジツ"}, {"ひ", "-か"}, {"day", "sun"}, 1, 4, 1};
  if (kanji == "目") return KanjiEntry{"目", {"モク"}, {"め"}, {"eye"}, 1, 5, 76};
  return std::nullopt;
}

TEST(ReviewModel, ListsEveryQuestionInOrderWithTheMissesAndWhatWasPicked) {
  RoundLog log;
  log.level = 2;
  log.asked = {Asked("目", "日", "白", "田", 1, 1),   // right
               Asked("目", "日", "白", "田", 1, 0),   // picked 目 for 日
               Asked("田", "由", "甲", "申", 0, -1),  // the clock ran out
               Asked("白", "百", "日", "目", 3, 2)};  // picked 日 for 目
  log.finalScore = 1230;
  log.stage = 4;
  const ReviewModel m = MakeReview(log, SmallDictionary);
  ASSERT_EQ(m.items.size(), 4u);
  EXPECT_EQ(m.level, 2);
  EXPECT_EQ(m.misses, 3);
  EXPECT_EQ(m.finalScore, 1230);
  EXPECT_FALSE(m.cleared);

  EXPECT_EQ(m.items[0].number, 1);
  EXPECT_EQ(m.items[0].answer, "日");
  EXPECT_FALSE(m.items[0].missed);
  EXPECT_EQ(m.items[0].picked, "") << "a right answer has no wrong pick to show";

  EXPECT_TRUE(m.items[1].missed);
  EXPECT_FALSE(m.items[1].timedOut);
  EXPECT_EQ(m.items[1].picked, "目");
  ASSERT_TRUE(m.items[1].pickedEntry);
  EXPECT_EQ(m.items[1].pickedEntry->meanings[0], "eye");
  ASSERT_TRUE(m.items[1].answerEntry);
  EXPECT_EQ(m.items[1].answerEntry->on, (std::vector<std::string>{"ニチ", "ジツ"}));

  EXPECT_TRUE(m.items[2].missed);
  EXPECT_TRUE(m.items[2].timedOut);
  EXPECT_EQ(m.items[2].picked, "");
  EXPECT_FALSE(m.items[2].answerEntry) << "田 is not in this dictionary: shown as —";
  EXPECT_EQ(m.items[2].candidates[1], "由");

  EXPECT_EQ(m.items[3].answer, "目");
  EXPECT_EQ(m.items[3].picked, "日");
  EXPECT_EQ(m.items[3].pickedIndex, 2);
}

// With the schedules the round left: each answer's next review, and what
// is still due today over the whole history, the kanji not asked included.
TEST(ReviewModel, TellsEachAnswersNextReviewAndWhatIsStillDueToday) {
  constexpr int kToday = 20000;
  const auto kept = [](int asked, double stability, int due) {
    KanjiProgress p;
    p.asked = asked;
    p.card = {stability, 5, kToday, due};
    return p;
  };
  AnswerHistory history;
  history.kanji[Sjis("日")] = kept(3, 4.2, kToday + 4);
  history.kanji[Sjis("目")] = kept(1, 0.9, kToday + 1);
  history.kanji[Sjis("百")] = kept(2, 3.0, kToday - 2);  // overdue, not in this round
  history.kanji[Sjis("白")] = kept(1, 0.4, kToday);
  history.kanji[Sjis("由")] = kept(1, 0, 0);  // asked before schedules were kept
  RoundLog log;
  log.asked = {Asked("目", "日", "白", "田", 1, 1), Asked("目", "日", "白", "田", 0, 1),
               Asked("田", "由", "甲", "申", 0, -1), Asked("白", "百", "日", "目", 0, 0)};
  const ReviewSchedule schedule{history, kToday};
  const ReviewModel m = MakeReview(log, SmallDictionary, &schedule);
  ASSERT_EQ(m.items.size(), 4u);
  EXPECT_EQ(m.items[0].nextReview, "次の復習まで 4 日");
  EXPECT_EQ(m.items[1].nextReview, "次の復習は明日");
  EXPECT_EQ(m.items[2].nextReview, "まだ出ていません") << "田 has no schedule";
  EXPECT_EQ(m.items[3].nextReview, "今日が復習日です");
  EXPECT_EQ(m.dueToday, 2) << "百 overdue and 白 due today; 由 has no schedule";

  history.kanji.clear();
  EXPECT_EQ(MakeReview(log, SmallDictionary, &schedule).dueToday, 0);
  const ReviewModel plain = MakeReview(log, SmallDictionary);
  EXPECT_EQ(plain.items[0].nextReview, "") << "no schedule, nothing said";
  EXPECT_EQ(plain.dueToday, -1);
}

struct CursorCase {
  const char* name;
  int count, pos;
  Action action;
  int expected;
};

class ReviewCursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(ReviewCursor, MovesOverTheGridAndWraps) {
  const CursorCase& c = GetParam();
  EXPECT_EQ(MoveReviewCursor(c.pos, c.action, c.count), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Grid, ReviewCursor,
    ::testing::Values(CursorCase{"RightSteps", 25, 3, Action::Right, 4},
                      CursorCase{"RightFromTheLastWraps", 25, 24, Action::Right, 0},
                      CursorCase{"LeftFromTheFirstWraps", 25, 0, Action::Left, 24},
                      CursorCase{"DownKeepsTheColumn", 25, 2, Action::Down, 7},
                      CursorCase{"DownFromTheBottomWrapsToTheTop", 25, 22, Action::Down, 2},
                      CursorCase{"UpFromTheTopWrapsToTheBottom", 25, 1, Action::Up, 21},
                      CursorCase{"UpInAShortRoundFindsTheLowestInTheColumn", 7, 3, Action::Up, 3},
                      CursorCase{"UpInAShortRoundToRowTwo", 7, 1, Action::Up, 6},
                      CursorCase{"DownPastTheLastWrapsToTheTop", 7, 4, Action::Down, 4},
                      CursorCase{"RightInAShortRoundWraps", 7, 6, Action::Right, 0},
                      CursorCase{"OneQuestionStaysPut", 1, 0, Action::Up, 0},
                      CursorCase{"ConfirmLeavesIt", 25, 9, Action::Confirm, 9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReviewText, ReadingsOfOneStemShareItsBracketAndThePlainOnesComeFirst) {
  struct Case {
    std::vector<std::string> readings, shown;
  };
  for (const Case& c : std::vector<Case>{
           // 分: one stem, five endings.
           {{"わ.ける", "わ.け", "わ.かれる", "わ.かる", "わ.かつ"}, {"わ(ける・け・かれる・かる・かつ)"}},
           // 行: the suffixes after the plain readings; -ゆ.き and -ゆき are one.
           {{"い.く", "ゆ.く", "-ゆ.き", "-ゆき", "-い.き", "-いき", "おこな.う", "おこ.なう"},
            {"い(く)", "ゆ(く)", "おこな(う)", "-ゆ(き)", "-い(き)"}},
           // 生: う.まれる and うま.れる are one; a prefix after the plain ones.
           {{"い.きる", "う.まれる", "うま.れる", "なま-", "き", "う.む", "-う"},
            {"い(きる)", "う(まれる・む)", "き", "なま-", "-う"}},
           {{"ニチ", "ジツ", "ニチ"}, {"ニチ", "ジツ"}},
           // The okurigana in brackets, a prefix's or a suffix's mark kept.
           {{"ひ.く", "ひと.つ", "-か", "あ.げる-"}, {"ひ(く)", "ひと(つ)", "-か", "あ(げる)-"}},
           {{}, {}}}) {
    EXPECT_EQ(ShownReadings(c.readings), c.shown) << c.shown.size();
  }
}

TEST(ReviewText, ItemsWrapToTheWidthOfEachLineAndNothingIsLeftOut) {
  // One unit a byte: ASCII widths are easy to follow.
  const TextMeasure bytes = [](std::string_view s) { return static_cast<int>(s.size()); };
  const auto width = [](int w) { return [w](int) { return w; }; };
  EXPECT_EQ(WrapItems({"day", "sun", "Japan"}, "; ", width(20), bytes),
            (std::vector<std::string>{"day; sun; Japan"}));
  EXPECT_EQ(WrapItems({"day", "sun", "Japan"}, "; ", width(9), bytes),
            (std::vector<std::string>{"day; sun;", "Japan"}));
  // A narrow first line, a wider one after (beside the large kanji, then under it).
  EXPECT_EQ(WrapItems({"day", "sun", "Japan"}, "; ", [](int line) { return line == 0 ? 4 : 20; }, bytes),
            (std::vector<std::string>{"day;", "sun; Japan"}));
  EXPECT_EQ(WrapItems({}, "; ", width(9), bytes), (std::vector<std::string>{}));
  // An item wider than a line breaks at its spaces, then between characters.
  EXPECT_EQ(WrapItems({"counter for days"}, "; ", width(8), bytes),
            (std::vector<std::string>{"counter", "for days"}));
  EXPECT_EQ(WrapItems({"abcdefghij"}, "; ", width(4), bytes),
            (std::vector<std::string>{"abcd", "efgh", "ij"}));
  // A bracket of endings breaks after its "・" (three bytes a kana here).
  EXPECT_EQ(WrapItems({"わ(ける・け)"}, "、", width(16), bytes),
            (std::vector<std::string>{"わ(ける・", "け)"}));
  // Past the lines asked for, one more line says there is more, and no more is made.
  const std::vector<std::string> many(100000, "sun");
  EXPECT_EQ(WrapItems(many, "; ", width(9), bytes, 2),
            (std::vector<std::string>{"sun; sun;", "sun; sun;", "sun; sun;"}));
  EXPECT_EQ(WrapItems({std::string(1 << 20, 'a')}, "; ", width(4), bytes, 1),
            (std::vector<std::string>{"aaaa", "aaaa"}));
  EXPECT_EQ(CutToFit("day; sun", 9, bytes), "day; s…") << "… is three bytes here";
  EXPECT_EQ(StageText(26), "ALL");
  EXPECT_EQ(StageText(4), "04");
}

}  // namespace
}  // namespace tilkana::testing
