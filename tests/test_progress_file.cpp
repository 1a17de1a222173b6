// SPDX-License-Identifier: MIT
// The progress file's text read and written, a file of the first version
// read and kept, a round recorded with its reviews, and two games' rounds
// merged: counts summed once, the later date and the later review kept,
// rounds counted on.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "platform/sjis.h"
#include "progress/progress_file.h"
#include "schedule/calendar_day.h"

namespace tilkana {
namespace {

std::string K(const char* utf8) { return Utf8ToSjis(utf8).value(); }

AskedQuestion Q(const char* a, const char* b, const char* c, const char* d, int answer,
                int picked) {
  return {{K(a), K(b), K(c), K(d)}, answer, picked};
}

// The history as its file text, which names every field: equal texts, equal
// histories.
std::string Text(const AnswerHistory& h) { return FormatProgress(h); }

constexpr const char* kColumns =
    "kanji\tasked\tright\twrong\tlast asked\tlast round\tstability\tdifficulty\tlast review\tdue\t"
    "picked instead\n";
const std::string kHeader = std::string("tilkana-progress\t2\trounds\t7\n") + kColumns;

int Day(const char* date) { return DayOfDate(date).value(); }

AnswerHistory Sample() {
  AnswerHistory h;
  h.rounds = 7;
  KanjiProgress& day = h.kanji[K("日")];
  day = {5, 2, 3, "2026-12-18", 7, {{K("目"), 1}, {K("白"), 2}}};
  day.card = {10.9643, 2.1112, Day("2026-12-18"), Day("2026-12-29")};
  h.kanji[K("火")] = {1, 1, 0, "2026-11-02", 3, {}};
  return h;
}

TEST(ProgressFile, WritesOneTabbedLinePerKanjiAndReadsItBack) {
  const std::string text = Text(Sample());
  // Shift-JIS order: 火 (0x89CE) before 日 (0x93FA); the most picked first.
  EXPECT_EQ(text, kHeader +
                      "火\t1\t1\t0\t2026-11-02\t3\t-\t-\t-\t-\t-\n"
                      "日\t5\t2\t3\t2026-12-18\t7\t10.9643\t2.1112\t2026-12-18\t2026-12-29\t白:2,目:1\n");
  const ParsedProgress back = ParseProgress(text);
  ASSERT_TRUE(back.ok) << back.why;
  EXPECT_EQ(Text(back.history), text);
  EXPECT_EQ(back.history.rounds, 7);
  EXPECT_EQ(back.history.kanji.at(K("日")).picked.at(K("白")), 2);
  const Card& card = back.history.kanji.at(K("日")).card;
  EXPECT_DOUBLE_EQ(card.stability, 10.9643);
  EXPECT_EQ(card.due, Day("2026-12-29"));
  EXPECT_FALSE(back.history.kanji.at(K("火")).card.Scheduled());

  // An empty history is the two heading lines.
  const ParsedProgress empty = ParseProgress(Text(AnswerHistory()));
  ASSERT_TRUE(empty.ok) << empty.why;
  EXPECT_TRUE(empty.history.kanji.empty());
}

TEST(ProgressFile, AnEditorsByteOrderMarkLineEndsAndBlankLinesAreNoDamage) {
  const std::string text =
      "\xEF\xBB\xBFtilkana-progress\t2\trounds\t7\r\n\r\n"
      "kanji\tasked\tright\twrong\tlast asked\tlast round\tstability\tdifficulty\tlast review\tdue\t"
      "picked instead\r\n"
      "日\t5\t2\t3\t2026-12-18\t7\t-\t-\t-\t-\t白:2,目:1\r\n\r\n";
  const ParsedProgress p = ParseProgress(text);
  ASSERT_TRUE(p.ok) << p.why;
  EXPECT_EQ(p.history.kanji.at(K("日")).asked, 5);
}

struct DamageCase {
  const char* name;
  std::string text;
  const char* why;  // a part of the reason given
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class ProgressDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(ProgressDamage, TheWholeFileIsDamaged) {
  const ParsedProgress p = ParseProgress(GetParam().text);
  EXPECT_FALSE(p.ok);
  EXPECT_NE(p.why.find(GetParam().why), std::string::npos) << p.why;
}

const std::string kLine = "日\t5\t2\t3\t2026-12-18\t7\t-\t-\t-\t-\t目:1\n";
// A line of 日 with the schedule columns given.
std::string Scheduled(const char* schedule) {
  return kHeader + "日\t5\t2\t3\t2026-12-18\t7\t" + schedule + "\t-\n";
}
const std::string kVersion1 = "tilkana-progress\t1\trounds\t7\n"
                              "kanji\tasked\tright\twrong\tlast asked\tlast round\tpicked instead\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressDamage,
    ::testing::Values(
        DamageCase{"Empty", "", "empty"},
        DamageCase{"SomeOtherFile", "[settings]\nreview=on\n", "line 1: not the header"},
        DamageCase{"ALaterVersion", "tilkana-progress\t3\trounds\t7\n", "another version (3)"},
        DamageCase{"NoColumns", "tilkana-progress\t2\trounds\t7\n", "no line naming the columns"},
        DamageCase{"TheFirstVersionsColumnsUnderTheSecond",
                   "tilkana-progress\t2\trounds\t7\n" + kVersion1.substr(kVersion1.find('\n') + 1),
                   "line 2: not the line naming the columns"},
        DamageCase{"TheSecondVersionsLineInTheFirst",
                   kVersion1 + "日\t5\t2\t3\t2026-12-18\t7\t-\t-\t-\t-\t-\n", "7 fields"},
        DamageCase{"BadUtf8", std::string(kHeader) + "\x93\xFA\t5\t2\t3\t2026-12-18\t7\t-\t-\t-\t-\t-\n",
                   "not UTF-8"},
        DamageCase{"Overlong", std::string(kHeader) + "\xC0\xAF\t5\t2\t3\t2026-12-18\t7\t-\t-\t-\t-\t-\n",
                   "not UTF-8"},
        DamageCase{"SpacesForTabs", std::string(kHeader) + "日 5 2 3 2026-12-18 7 - - - - -\n",
                   "line 3: 11 fields"},
        DamageCase{"AFieldShort", std::string(kHeader) + "日\t5\t2\t3\t2026-12-18\t7\t-\t-\t-\t-\n",
                   "10 found"},
        DamageCase{"PartlyScheduled", Scheduled("2.3065\t-\t-\t-"), "no schedule"},
        DamageCase{"StabilityWithoutFourDecimals",
                   Scheduled("2.306\t2.1181\t2026-12-18\t2026-12-20"), "no schedule"},
        DamageCase{"StabilityWithAComma",
                   Scheduled("2,3065\t2.1181\t2026-12-18\t2026-12-20"), "no schedule"},
        DamageCase{"StabilityWithALeadingZero",
                   Scheduled("02.3065\t2.1181\t2026-12-18\t2026-12-20"), "no schedule"},
        DamageCase{"StabilityNegative",
                   Scheduled("-2.3065\t2.1181\t2026-12-18\t2026-12-20"), "no schedule"},
        DamageCase{"StabilityZero", Scheduled("0.0000\t2.1181\t2026-12-18\t2026-12-20"),
                   "no schedule"},
        DamageCase{"StabilityPastAHundredYears",
                   Scheduled("36500.0001\t2.1181\t2026-12-18\t2026-12-20"), "no schedule"},
        DamageCase{"DifficultyBelowOne",
                   Scheduled("2.3065\t0.9999\t2026-12-18\t2026-12-20"), "no schedule"},
        DamageCase{"DifficultyAboveTen",
                   Scheduled("2.3065\t10.0001\t2026-12-18\t2026-12-20"), "no schedule"},
        DamageCase{"NoSuchReviewDay",
                   Scheduled("2.3065\t2.1181\t2026-02-29\t2026-12-20"), "no schedule"},
        DamageCase{"DueBeforeTheReview",
                   Scheduled("2.3065\t2.1181\t2026-12-18\t2026-12-17"), "no schedule"},
        DamageCase{"DuePastAHundredYearsOn",
                   Scheduled("2.3065\t2.1181\t2026-12-18\t2126-12-18"), "no schedule"},
        DamageCase{"NotAKanji", std::string(kHeader) + "A\t5\t2\t3\t2026-12-18\t7\t-\t-\t-\t-\t-\n",
                   "\"A\" is no kanji"},
        DamageCase{"TwoKanjiInOne", std::string(kHeader) + "日本\t5\t2\t3\t2026-12-18\t7\t-\t-\t-\t-\t-\n",
                   "no kanji"},
        DamageCase{"NoShiftJisForm", std::string(kHeader) + "😀\t5\t2\t3\t2026-12-18\t7\t-\t-\t-\t-\t-\n",
                   "no kanji"},
        DamageCase{"ANegativeCount", std::string(kHeader) + "日\t-5\t2\t3\t2026-12-18\t7\t-\t-\t-\t-\t-\n",
                   "not a number"},
        DamageCase{"ACountTooLarge",
                   std::string(kHeader) + "日\t1000000000\t2\t3\t2026-12-18\t7\t-\t-\t-\t-\t-\n",
                   "not a number"},
        DamageCase{"NoDate", std::string(kHeader) + "日\t5\t2\t3\tyesterday\t7\t-\t-\t-\t-\t-\n", "no date"},
        DamageCase{"Month13", std::string(kHeader) + "日\t5\t2\t3\t2026-13-01\t7\t-\t-\t-\t-\t-\n", "no date"},
        DamageCase{"ARoundAfterTheLast",
                   std::string(kHeader) + "日\t5\t2\t3\t2026-12-18\t8\t-\t-\t-\t-\t-\n", "after the last"},
        DamageCase{"APickWithoutCount",
                   std::string(kHeader) + "日\t5\t2\t3\t2026-12-18\t7\t-\t-\t-\t-\t目\n", "no kanji:count"},
        DamageCase{"APickedZeroTimes",
                   std::string(kHeader) + "日\t5\t2\t3\t2026-12-18\t7\t-\t-\t-\t-\t目:0\n", "no kanji:count"},
        DamageCase{"APickTwice",
                   std::string(kHeader) + "日\t5\t2\t3\t2026-12-18\t7\t-\t-\t-\t-\t目:1,目:2\n",
                   "no kanji:count"},
        DamageCase{"APickOfItself",
                   std::string(kHeader) + "日\t5\t2\t3\t2026-12-18\t7\t-\t-\t-\t-\t目:1,日:2\n",
                   "picked in its own place"},
        DamageCase{"AKanjiTwice", std::string(kHeader) + kLine + kLine, "line 4: 日 twice"},
        DamageCase{"OverTheLimit", std::string(kProgressFileLimit + 1, '\n'), "larger than"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressFile, ARoundCountsEveryAnswerOnceUnderItsHiddenKanji) {
  RoundLog log;
  log.asked = {
      Q("日", "目", "白", "田", 0, 0),  // right
      Q("土", "士", "上", "工", 0, 1),  // 士 picked
      Q("土", "士", "上", "工", 0, 1),  // 士 again, the same record asked twice
      Q("火", "水", "木", "金", 0, -1),  // the clock ran out: no pick
      Q("火", "水", "木", "金", 7, 0),   // no such candidate: left out
  };
  // A candidate with no clean Shift-JIS form is no key, nor a pick.
  log.asked.push_back({{"\x85\x40", K("目"), K("白"), K("田")}, 0, 1});
  log.asked.push_back({{K("石"), "\x85\x40", K("白"), K("田")}, 0, 1});

  AnswerHistory h;
  h.rounds = 4;
  RecordRound(h, log, "2026-12-19");
  // Each hidden kanji reviewed: a first Good, first Agains, and 土's second
  // Again of the day by the same-day rule.
  EXPECT_EQ(Text(h),
            "tilkana-progress\t2\trounds\t5\n" + std::string(kColumns) +
                "火\t1\t0\t1\t2026-12-19\t5\t0.2120\t6.4133\t2026-12-19\t2026-12-20\t-\n"
                "石\t1\t0\t1\t2026-12-19\t5\t0.2120\t6.4133\t2026-12-19\t2026-12-20\t-\n"
                "土\t2\t0\t2\t2026-12-19\t5\t0.0834\t8.8063\t2026-12-19\t2026-12-20\t士:2\n"
                "日\t1\t1\t0\t2026-12-19\t5\t2.3065\t2.1181\t2026-12-19\t2026-12-21\t-\n");
}

TEST(ProgressFile, EachAnswerIsAReviewRatedByThePickAndTheTilesShown) {
  // 日 first seen on the 19th, then reviewed on its due day, the 21st, in
  // three rounds: right with most tiles home (Hard), then twice more the
  // same day.
  AnswerHistory h;
  RoundLog first;
  first.asked = {Q("日", "目", "白", "田", 0, 0)};
  RecordRound(h, first, "2026-12-19");
  RoundLog hard;
  hard.asked = {Q("日", "目", "白", "田", 0, 0)};
  hard.asked[0].snapped = 5;
  hard.asked[0].tiles = 9;
  RecordRound(h, hard, "2026-12-21");
  // The GoodHardGood vector of the schedule's own tests, to four decimals.
  const Card& card = h.kanji.at(K("日")).card;
  EXPECT_DOUBLE_EQ(card.stability, 7.5133);
  EXPECT_DOUBLE_EQ(card.difficulty, 4.7529);
  EXPECT_EQ(card.lastReview, Day("2026-12-21"));
  EXPECT_EQ(card.due, Day("2026-12-29"));
  // Later answers that day: the same-day rule, the review day kept.
  RoundLog again;
  again.asked = {Q("日", "目", "白", "田", 0, 1), Q("日", "目", "白", "田", 0, -1)};
  RecordRound(h, again, "2026-12-21");
  const Card& after = h.kanji.at(K("日")).card;
  EXPECT_LT(after.stability, 7.5133 / 2);
  EXPECT_EQ(after.lastReview, Day("2026-12-21"));
  EXPECT_EQ(h.kanji.at(K("日")).asked, 4);
  // What memory holds is what the file holds, to the last decimal.
  const ParsedProgress back = ParseProgress(Text(h));
  ASSERT_TRUE(back.ok) << back.why;
  EXPECT_EQ(back.history.kanji.at(K("日")).card.stability, after.stability);
  EXPECT_EQ(back.history.kanji.at(K("日")).card.difficulty, after.difficulty);
}

TEST(ProgressFile, AFileOfTheFirstVersionKeepsEveryCountAndStartsUnscheduled) {
  std::ifstream in(std::string(TILKANA_CONTENT_DIR) + "../tests/fixtures/progress_version1.txt",
                   std::ios::binary);
  std::stringstream old;
  old << in.rdbuf();
  const ParsedProgress p = ParseProgress(old.str());
  ASSERT_TRUE(p.ok) << p.why;
  EXPECT_EQ(p.history.rounds, 12);
  ASSERT_EQ(p.history.kanji.size(), 3u);
  const KanjiProgress& person = p.history.kanji.at(K("人"));
  EXPECT_EQ(person.asked, 9);
  EXPECT_EQ(person.right, 6);
  EXPECT_EQ(person.wrong, 3);
  EXPECT_EQ(person.lastDate, "2026-12-30");
  EXPECT_EQ(person.lastRound, 12);
  EXPECT_EQ(person.picked.at(K("入")), 2);
  for (const auto& [key, k] : p.history.kanji) EXPECT_FALSE(k.card.Scheduled());
  // Written in the new version, with the same lines and no schedule yet.
  EXPECT_EQ(Text(p.history), "tilkana-progress\t2\trounds\t12\n" + std::string(kColumns) +
                                 "人\t9\t6\t3\t2026-12-30\t12\t-\t-\t-\t-\t入:2,八:1\n"
                                 "大\t4\t4\t0\t2026-12-29\t11\t-\t-\t-\t-\t-\n"
                                 "谷\t2\t0\t2\t2026-11-02\t3\t-\t-\t-\t-\t容:2\n");
  // Its first answer after is its first review.
  AnswerHistory h = p.history;
  RoundLog log;
  log.asked = {Q("谷", "容", "石", "右", 0, 0)};
  RecordRound(h, log, "2027-01-03");
  EXPECT_DOUBLE_EQ(h.kanji.at(K("谷")).card.stability, 2.3065);
  EXPECT_EQ(h.kanji.at(K("谷")).asked, 3);
}

TEST(ProgressFile, MergingAddsTheOtherGamesRoundsAfterTheFilesOwn) {
  AnswerHistory onDisk = Sample();  // 7 rounds, 日 last in round 7
  AnswerHistory mine;               // two rounds played since this game read the file
  mine.rounds = 2;
  mine.kanji[K("日")] = {2, 1, 1, "2026-12-19", 1, {{K("目"), 1}}};
  mine.kanji[K("水")] = {1, 0, 1, "2026-12-19", 2, {{K("氷"), 1}}};
  const AnswerHistory merged = MergeHistory(onDisk, mine);
  EXPECT_EQ(Text(merged),
            "tilkana-progress\t2\trounds\t9\n" + std::string(kColumns) +
                "火\t1\t1\t0\t2026-11-02\t3\t-\t-\t-\t-\t-\n"
                "水\t1\t0\t1\t2026-12-19\t9\t-\t-\t-\t-\t氷:1\n"
                "日\t7\t3\t4\t2026-12-19\t8\t10.9643\t2.1112\t2026-12-18\t2026-12-29\t白:2,目:2\n");
  // A file another game dated later keeps its date.
  mine.kanji[K("火")] = {1, 1, 0, "2026-10-01", 1, {}};
  EXPECT_EQ(MergeHistory(onDisk, mine).kanji.at(K("火")).lastDate, "2026-11-02");
  // Nothing played adds nothing.
  EXPECT_EQ(Text(MergeHistory(onDisk, AnswerHistory())), Text(onDisk));
}

TEST(ProgressFile, OfTwoGamesSchedulesTheLaterReviewWins) {
  const AnswerHistory onDisk = Sample();  // 日 reviewed on the 18th
  const Card earlier{3.0, 5.0, Day("2026-12-17"), Day("2026-12-20")};
  const Card sameDay{4.0, 5.0, Day("2026-12-18"), Day("2026-12-22")};
  const Card later{5.0, 5.0, Day("2026-12-19"), Day("2026-12-24")};
  struct Case {
    const char* what;
    Card mine;
    Card kept;
  };
  for (const Case& c : {Case{"an earlier review", earlier, onDisk.kanji.at(K("日")).card},
                        Case{"none", Card{}, onDisk.kanji.at(K("日")).card},
                        Case{"the same day: the game writing now", sameDay, sameDay},
                        Case{"a later review", later, later}}) {
    AnswerHistory mine;
    mine.rounds = 1;
    mine.kanji[K("日")] = {1, 1, 0, "2026-12-19", 1, {}};
    mine.kanji[K("日")].card = c.mine;
    const Card kept = MergeHistory(onDisk, mine).kanji.at(K("日")).card;
    EXPECT_EQ(kept.stability, c.kept.stability) << c.what;
    EXPECT_EQ(kept.due, c.kept.due) << c.what;
  }
  // A kanji only the other game reviewed keeps its schedule, and one only
  // this game did brings its own.
  AnswerHistory mine;
  mine.rounds = 1;
  mine.kanji[K("水")] = {1, 1, 0, "2026-12-19", 1, {}};
  mine.kanji[K("水")].card = later;
  const AnswerHistory merged = MergeHistory(onDisk, mine);
  EXPECT_EQ(merged.kanji.at(K("水")).card.due, later.due);
  EXPECT_EQ(merged.kanji.at(K("日")).card.due, Day("2026-12-29"));

  // Rounds kept aside take the schedules of the whole history.
  AnswerHistory aside;
  aside.kanji[K("日")] = {1, 1, 0, "2026-12-19", 1, {}};
  TakeSchedules(aside, onDisk);
  EXPECT_EQ(aside.kanji.at(K("日")).card.due, Day("2026-12-29"));
  EXPECT_EQ(aside.kanji.size(), 1u) << "no kanji comes with them";
}

TEST(ProgressFile, TheKanjiDueOnADayAreThoseScheduledForItOrBefore) {
  AnswerHistory h = Sample();  // 日 due on the 29th, 火 unscheduled
  h.kanji[K("水")].card = {2.0, 5.0, Day("2026-12-20"), Day("2026-12-22")};
  EXPECT_EQ(CountDue(h, Day("2026-12-21")), 0);
  EXPECT_EQ(CountDue(h, Day("2026-12-22")), 1);
  EXPECT_EQ(CountDue(h, Day("2026-12-29")), 2);
  EXPECT_EQ(CountDue(h, Day("2027-06-01")), 2) << "overdue counts";
}

TEST(ProgressFile, CountsStopAtTheLimitSoTheFileStillReads) {
  AnswerHistory h;
  h.rounds = kProgressCountLimit;
  h.kanji[K("日")] = {kProgressCountLimit, kProgressCountLimit, 0, "2026-12-19",
                      kProgressCountLimit, {}};
  RoundLog log;
  log.asked = {Q("日", "目", "白", "田", 0, 0)};
  RecordRound(h, log, "2026-12-20");
  const ParsedProgress back = ParseProgress(Text(h));
  ASSERT_TRUE(back.ok) << back.why;
  EXPECT_EQ(back.history.kanji.at(K("日")).asked, kProgressCountLimit);

  // A review at the end of the calendar is due on its last day.
  RecordRound(h, log, "9999-12-30");
  EXPECT_EQ(h.kanji.at(K("日")).card.due, kLastCalendarDay);
  EXPECT_TRUE(ParseProgress(Text(h)).ok);
}

TEST(ProgressFile, AnyDamageIsRefusedOrReadsAsWhatItWritesBack) {
  // Bytes changed, dropped and doubled at random in a good file: each
  // result is refused with a reason, or read as a history that the file
  // text of gives back the same history.
  const std::string good = Text(Sample());
  std::mt19937 random(18);
  int accepted = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text = good;
    for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n) {
      const size_t at = random() % text.size();
      switch (random() % 3) {
        case 0:
          text[at] = static_cast<char>(random() % 256);
          break;
        case 1:
          text.erase(at, 1);
          break;
        default:
          text.insert(at, 1, text[at]);
      }
    }
    const ParsedProgress p = ParseProgress(text);
    if (!p.ok) {
      EXPECT_FALSE(p.why.empty());
      continue;
    }
    ++accepted;
    const ParsedProgress again = ParseProgress(Text(p.history));
    ASSERT_TRUE(again.ok) << again.why << "\nfrom\n" << text;
    EXPECT_EQ(Text(again.history), Text(p.history)) << text;
  }
  EXPECT_GT(accepted, 0) << "some changes (a digit for a digit) still read";
}

TEST(ProgressFile, TheDateIsTheLocalCalendarDay) {
  // Noon UTC is the same day in every time zone within eleven hours.
  EXPECT_EQ(LocalDate(1797681600), "2026-12-19");
  EXPECT_EQ(LocalDate(0 + 12 * 3600), "1970-01-01");
}

}  // namespace
}  // namespace tilkana
