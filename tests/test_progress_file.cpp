// SPDX-License-Identifier: MIT
// The progress file's text read and written, a round recorded, and two
// games' rounds merged: counts summed once, the later date kept, rounds
// counted on.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/sjis.h"
#include "progress/progress_file.h"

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

constexpr const char* kHeader =
    "tilkana-progress\t1\trounds\t7\n"
    "kanji\tasked\tright\twrong\tlast asked\tlast round\tpicked instead\n";

AnswerHistory Sample() {
  AnswerHistory h;
  h.rounds = 7;
  KanjiProgress& day = h.kanji[K("日")];
  day = {5, 2, 3, "2026-12-18", 7, {{K("目"), 1}, {K("白"), 2}}};
  h.kanji[K("火")] = {1, 1, 0, "2026-11-02", 3, {}};
  return h;
}

TEST(ProgressFile, WritesOneTabbedLinePerKanjiAndReadsItBack) {
  const std::string text = Text(Sample());
  // Shift-JIS order: 火 (0x89CE) before 日 (0x93FA); the most picked first.
  EXPECT_EQ(text, std::string(kHeader) +
                      "火\t1\t1\t0\t2026-11-02\t3\t-\n"
                      "日\t5\t2\t3\t2026-12-18\t7\t白:2,目:1\n");
  const ParsedProgress back = ParseProgress(text);
  ASSERT_TRUE(back.ok) << back.why;
  EXPECT_EQ(Text(back.history), text);
  EXPECT_EQ(back.history.rounds, 7);
  EXPECT_EQ(back.history.kanji.at(K("日")).picked.at(K("白")), 2);

  // An empty history is the two heading lines.
  const ParsedProgress empty = ParseProgress(Text(AnswerHistory()));
  ASSERT_TRUE(empty.ok) << empty.why;
  EXPECT_TRUE(empty.history.kanji.empty());
}

TEST(ProgressFile, AnEditorsByteOrderMarkLineEndsAndBlankLinesAreNoDamage) {
  const std::string text =
      "\xEF\xBB\xBFtilkana-progress\t1\trounds\t7\r\n\r\n"
      "kanji\tasked\tright\twrong\tlast asked\tlast round\tpicked instead\r\n"
      "日\t5\t2\t3\t2026-12-18\t7\t白:2,目:1\r\n\r\n";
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

const std::string kLine = "日\t5\t2\t3\t2026-12-18\t7\t目:1\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressDamage,
    ::testing::Values(
        DamageCase{"Empty", "", "empty"},
        DamageCase{"SomeOtherFile", "[settings]\nreview=on\n", "line 1: not the header"},
        DamageCase{"ALaterVersion", "tilkana-progress\t2\trounds\t7\n", "another version (2)"},
        DamageCase{"NoColumns", "tilkana-progress\t1\trounds\t7\n", "no line naming the columns"},
        DamageCase{"BadUtf8", std::string(kHeader) + "\x93\xFA\t5\t2\t3\t2026-12-18\t7\t-\n",
                   "not UTF-8"},
        DamageCase{"Overlong", std::string(kHeader) + "\xC0\xAF\t5\t2\t3\t2026-12-18\t7\t-\n",
                   "not UTF-8"},
        DamageCase{"SpacesForTabs", std::string(kHeader) + "日 5 2 3 2026-12-18 7 -\n",
                   "line 3: 7 fields"},
        DamageCase{"AFieldShort", std::string(kHeader) + "日\t5\t2\t3\t2026-12-18\t7\n",
                   "6 found"},
        DamageCase{"NotAKanji", std::string(kHeader) + "A\t5\t2\t3\t2026-12-18\t7\t-\n",
                   "\"A\" is no kanji"},
        DamageCase{"TwoKanjiInOne", std::string(kHeader) + "日本\t5\t2\t3\t2026-12-18\t7\t-\n",
                   "no kanji"},
        DamageCase{"NoShiftJisForm", std::string(kHeader) + "😀\t5\t2\t3\t2026-12-18\t7\t-\n",
                   "no kanji"},
        DamageCase{"ANegativeCount", std::string(kHeader) + "日\t-5\t2\t3\t2026-12-18\t7\t-\n",
                   "not a number"},
        DamageCase{"ACountTooLarge",
                   std::string(kHeader) + "日\t1000000000\t2\t3\t2026-12-18\t7\t-\n",
                   "not a number"},
        DamageCase{"NoDate", std::string(kHeader) + "日\t5\t2\t3\tyesterday\t7\t-\n", "no date"},
        DamageCase{"Month13", std::string(kHeader) + "日\t5\t2\t3\t2026-13-01\t7\t-\n", "no date"},
        DamageCase{"ARoundAfterTheLast",
                   std::string(kHeader) + "日\t5\t2\t3\t2026-12-18\t8\t-\n", "after the last"},
        DamageCase{"APickWithoutCount",
                   std::string(kHeader) + "日\t5\t2\t3\t2026-12-18\t7\t目\n", "no kanji:count"},
        DamageCase{"APickedZeroTimes",
                   std::string(kHeader) + "日\t5\t2\t3\t2026-12-18\t7\t目:0\n", "no kanji:count"},
        DamageCase{"APickTwice",
                   std::string(kHeader) + "日\t5\t2\t3\t2026-12-18\t7\t目:1,目:2\n",
                   "no kanji:count"},
        DamageCase{"APickOfItself",
                   std::string(kHeader) + "日\t5\t2\t3\t2026-12-18\t7\t目:1,日:2\n",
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
  EXPECT_EQ(Text(h),
            "tilkana-progress\t1\trounds\t5\n"
            "kanji\tasked\tright\twrong\tlast asked\tlast round\tpicked instead\n"
            "火\t1\t0\t1\t2026-12-19\t5\t-\n"
            "石\t1\t0\t1\t2026-12-19\t5\t-\n"
            "土\t2\t0\t2\t2026-12-19\t5\t士:2\n"
            "日\t1\t1\t0\t2026-12-19\t5\t-\n");
}

TEST(ProgressFile, MergingAddsTheOtherGamesRoundsAfterTheFilesOwn) {
  AnswerHistory onDisk = Sample();  // 7 rounds, 日 last in round 7
  AnswerHistory mine;               // two rounds played since this game read the file
  mine.rounds = 2;
  mine.kanji[K("日")] = {2, 1, 1, "2026-12-19", 1, {{K("目"), 1}}};
  mine.kanji[K("水")] = {1, 0, 1, "2026-12-19", 2, {{K("氷"), 1}}};
  const AnswerHistory merged = MergeHistory(onDisk, mine);
  EXPECT_EQ(Text(merged),
            "tilkana-progress\t1\trounds\t9\n"
            "kanji\tasked\tright\twrong\tlast asked\tlast round\tpicked instead\n"
            "火\t1\t1\t0\t2026-11-02\t3\t-\n"
            "水\t1\t0\t1\t2026-12-19\t9\t氷:1\n"
            "日\t7\t3\t4\t2026-12-19\t8\t白:2,目:2\n");
  // A file another game dated later keeps its date.
  mine.kanji[K("火")] = {1, 1, 0, "2026-10-01", 1, {}};
  EXPECT_EQ(MergeHistory(onDisk, mine).kanji.at(K("火")).lastDate, "2026-11-02");
  // Nothing played adds nothing.
  EXPECT_EQ(Text(MergeHistory(onDisk, AnswerHistory())), Text(onDisk));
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
