// SPDX-License-Identifier: MIT
// A round drawn by the memory schedule: due lines first and the most faded
// first, a steady share of new kanji, the last rounds' kanji less often,
// each line's most needed kanji as its answer, and no kanji the answer
// twice in a round, over the shipped banks too.
#include "round/scheduled_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "questions/question_source.h"
#include "questions/question_text.h"
#include "schedule/calendar_day.h"

#include "synthetic_bank.h"

namespace tilkana {
namespace {

using testing::Bank;
using testing::Kanji;

const int kToday = *DayOfDate("2027-01-03");

// A kanji reviewed `ago` days back with `stability`, due after `interval`.
KanjiProgress Reviewed(int ago, double stability, int interval, int lastRound = 1) {
  KanjiProgress p{1, 1, 0, "2026-12-01", lastRound, {}};
  p.card = {stability, 5.0, kToday - ago, kToday - ago + interval};
  return p;
}

int Count(const std::vector<ScheduledLine>& drawn, int from, int to) {
  int n = 0;
  for (const ScheduledLine& l : drawn) n += l.line >= from && l.line < to;
  return n;
}

TEST(ScheduledDraw, DueLinesComeFirstTheMostFadedFirstBesideASteadyShareOfNewOnes) {
  const std::vector<std::string> bank = Bank(300);
  AnswerHistory h;
  h.rounds = 50;
  // Lines 0-29 due, line i the more faded the higher i (longer overdue at
  // the same stability); 30-99 learned and not yet due; 100-299 new.
  for (int c = 0; c < 4; ++c) {
    for (int i = 0; i < 30; ++i) h.kanji[Kanji(4 * i + c)] = Reviewed(3 + i, 2.0, 2);
    for (int i = 30; i < 100; ++i) h.kanji[Kanji(4 * i + c)] = Reviewed(1, 10.0, 10);
  }
  Random rand;
  rand.Seed(3);
  for (int round = 0; round < 500; ++round) {
    RoundSchedule s(h, kToday);
    const std::vector<ScheduledLine> drawn = s.Draw(bank, rand, 25);
    ASSERT_EQ(drawn.size(), 25u);
    // The 20 most faded of the 30 due: lines 10-29, and the new share.
    EXPECT_EQ(Count(drawn, 10, 30), 20) << "round " << round;
    EXPECT_EQ(Count(drawn, 100, 300), 5) << "a fifth for new kanji";
    EXPECT_EQ(Count(drawn, 0, 10) + Count(drawn, 30, 100), 0);
  }
}

TEST(ScheduledDraw, WithLittleDueTheRestIsMostlyNewThenLearnedByHowNearTheirDueDay) {
  const std::vector<std::string> bank = Bank(400);
  AnswerHistory h;
  h.rounds = 50;
  // 0-4 due; 5-104 learned, due tomorrow; 105-204 learned, reviewed today
  // and due in a month; 205-304 new but with a kanji of the last round;
  // 305-399 new.
  for (int c = 0; c < 4; ++c) {
    for (int i = 0; i < 5; ++i) h.kanji[Kanji(4 * i + c)] = Reviewed(5, 3.0, 3);
    for (int i = 5; i < 105; ++i) h.kanji[Kanji(4 * i + c)] = Reviewed(9, 10.0, 10);
    for (int i = 105; i < 205; ++i) h.kanji[Kanji(4 * i + c)] = Reviewed(0, 30.0, 30);
  }
  // One kanji of each of these lines asked in the last round; the line's
  // other three are new.
  for (int i = 205; i < 305; ++i) h.kanji[Kanji(4 * i + 2)] = {1, 1, 0, "", 50, {}};
  std::vector<int> counts(bank.size());
  Random rand;
  rand.Seed(4);
  constexpr int kRounds = 4000;
  for (int round = 0; round < kRounds; ++round) {
    RoundSchedule s(h, kToday);
    const std::vector<ScheduledLine> drawn = s.Draw(bank, rand, 25);
    ASSERT_EQ(Count(drawn, 0, 5), 5) << "every due line";
    for (const ScheduledLine& l : drawn) ++counts[l.line];
  }
  const auto mean = [&](int from, int to) {
    double sum = 0;
    for (int i = from; i < to; ++i) sum += counts[i];
    return sum / (to - from);
  };
  const double fresh = mean(305, 400);
  EXPECT_GT(fresh, 2 * mean(5, 105)) << "new before learned";
  EXPECT_GT(mean(5, 105), 4 * mean(105, 205)) << "due tomorrow before due in a month";
  EXPECT_GT(mean(105, 205), 0) << "a learned kanji still comes now and then";
  EXPECT_LT(mean(205, 305), 0.5 * fresh) << "the last round's kanji less often";
}

TEST(ScheduledDraw, TheAnswerIsTheLinesMostNeededKanjiAndItsNeedIsKnown) {
  // Each line: candidates in a state each, the answer the one most needed.
  AnswerHistory h;
  h.rounds = 10;
  std::vector<std::string> bank;
  std::vector<int> want;
  const auto add = [&](std::array<KanjiProgress*, 4> states, int answer) {
    const int base = 4 * static_cast<int>(bank.size());
    for (int c = 0; c < 4; ++c)
      if (states[c]) h.kanji[Kanji(base + c)] = *states[c];
    bank.push_back(Kanji(base) + Kanji(base + 1) + Kanji(base + 2) + Kanji(base + 3));
    want.push_back(answer);
  };
  KanjiProgress dueLittle = Reviewed(4, 3.0, 3), dueMuch = Reviewed(30, 3.0, 3),
                learnedSoon = Reviewed(9, 10.0, 10), learnedLater = Reviewed(1, 10.0, 10),
                missedOfOld{4, 1, 3, "2026-01-01", 1, {}}, knownOfOld{4, 4, 0, "2026-01-01", 1, {}};
  add({&learnedSoon, &dueLittle, nullptr, &dueMuch}, 3);
  add({&learnedSoon, nullptr, &learnedLater, &learnedSoon}, 1);  // new before learned
  add({&learnedLater, &learnedSoon, &learnedLater, &learnedLater}, 1);
  add({&knownOfOld, &missedOfOld, nullptr, &learnedSoon}, 1);  // missed before a schedule: due
  add({&dueLittle, &learnedSoon, &dueMuch, nullptr}, 2);  // due before new
  while (bank.size() < 40) add({&learnedLater, &learnedLater, &learnedLater, &learnedLater}, -2);

  RoundSchedule s(h, kToday);
  EXPECT_EQ(s.NeedOf(Kanji(1)), Need::Due);
  EXPECT_EQ(s.NeedOf(Kanji(0)), Need::Learned);
  EXPECT_EQ(s.NeedOf(Kanji(2)), Need::New);
  EXPECT_LT(s.RecallOf(Kanji(3)), s.RecallOf(Kanji(1)));
  EXPECT_DOUBLE_EQ(s.RecallOf(Kanji(2)), 1.0);
  Random rand;
  rand.Seed(5);
  for (const ScheduledLine& l : s.Draw(bank, rand, 25)) {
    if (want[l.line] == -2) continue;
    EXPECT_EQ(l.answer, want[l.line]) << "line " << l.line;
  }
}

TEST(ScheduledDraw, AFileOfAtMostTwentyFiveLinesIsAskedWholeAndDrawsNothing) {
  AnswerHistory h;
  h.kanji[Kanji(5)] = Reviewed(30, 3.0, 3);
  for (int n : {0, 10, 25}) {
    Random rand, untouched;
    rand.Seed(7);
    untouched.Seed(7);
    RoundSchedule s(h, kToday);
    const std::vector<ScheduledLine> drawn = s.Draw(Bank(n), rand, 25);
    ASSERT_EQ(drawn.size(), static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(drawn[i].line, i);
      EXPECT_EQ(drawn[i].answer, -1) << "the question draws its answer as it always has";
    }
    EXPECT_EQ(rand.Next(), untouched.Next()) << n << " lines drew from the generator";
  }
}

TEST(ScheduledDraw, LinesSharingKanjiStillGiveEachKanjiOnceAsTheAnswer) {
  // 60 lines over 6 kanji only: the first 6 lines asked take them all, then
  // a line of those six must repeat one, as the bank leaves no choice.
  std::vector<std::string> bank;
  for (int i = 0; i < 60; ++i)
    bank.push_back(Kanji(i % 6) + Kanji((i + 1) % 6) + Kanji((i + 2) % 6) + Kanji((i + 3) % 6));
  Random rand;
  rand.Seed(8);
  RoundSchedule s(AnswerHistory{}, kToday);
  const std::vector<ScheduledLine> drawn = s.Draw(bank, rand, 25);
  ASSERT_EQ(drawn.size(), 25u);
  std::map<std::string, int> answers;
  for (const ScheduledLine& l : drawn) {
    ASSERT_GE(l.answer, 0);
    ++answers[QuestionCandidates(bank[l.line])[l.answer]];
  }
  EXPECT_EQ(answers.size(), 6u) << "every kanji the bank has is an answer";
  // Garbage lines (no kanji at all) are asked only when nothing else is.
  std::vector<std::string> mixed = Bank(30);
  for (int i = 0; i < 30; ++i) mixed.push_back("ab");
  RoundSchedule t(AnswerHistory{}, kToday);
  for (const ScheduledLine& l : t.Draw(mixed, rand, 25)) EXPECT_LT(l.line, 30);
}

TEST(ScheduledDraw, AboveLevelZeroTheRoundAsksTheTablesMostNeededRecords) {
  // 100 records: 30 due (record i the more faded the higher i), 40 new
  // (10 of them left to the question's own draw), 30 learned.
  std::vector<ScheduledLine> table;
  for (int i = 0; i < 30; ++i) table.push_back({i, 0, Need::Due, 0.8f - 0.01f * i});
  for (int i = 30; i < 60; ++i) table.push_back({i, 1, Need::New, 1});
  for (int i = 60; i < 70; ++i) table.push_back({i, -1});
  for (int i = 70; i < 100; ++i) table.push_back({i, 2, Need::Learned, 0.99f - 0.001f * i});
  Random rand;
  rand.Seed(9);
  std::vector<int> newAsked(100);
  for (int round = 0; round < 2000; ++round) {
    const std::vector<bool> asked = ChooseAsked(table, rand, 25);
    ASSERT_EQ(asked.size(), 100u);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), true), 25);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(asked[i], i >= 10) << "the 20 most faded due";
    for (int i = 30; i < 70; ++i) newAsked[i] += asked[i];
    for (int i = 70; i < 100; ++i) EXPECT_FALSE(asked[i]);
  }
  for (int i = 30; i < 70; ++i) EXPECT_NEAR(newAsked[i], 2000 * 5 / 40, 80) << "the new share at random";
  // Little due: the due, then new, then the learned most faded first.
  std::vector<ScheduledLine> few(table.begin(), table.begin() + 3);
  few.insert(few.end(), table.begin() + 30, table.begin() + 40);
  few.insert(few.end(), table.begin() + 70, table.end());
  const std::vector<bool> asked = ChooseAsked(few, rand, 25);
  EXPECT_EQ(std::count(asked.begin(), asked.begin() + 13, true), 13);
  EXPECT_TRUE(asked.back()) << "of the learned, the most faded";
  EXPECT_FALSE(asked[13]);
  // Nothing to choose: a table a round asks whole, or none of the schedule's.
  EXPECT_TRUE(ChooseAsked(std::vector<ScheduledLine>(table.begin(), table.begin() + 25), rand, 25).empty());
  EXPECT_TRUE(ChooseAsked(std::vector<ScheduledLine>(50, ScheduledLine{}), rand, 25).empty());
}

// The shipped banks as a round reads them.
std::vector<std::vector<std::string>> ShippedBanks() {
  std::vector<std::vector<std::string>> banks;
  for (int f = 0; f < 4; ++f)
    banks.push_back(
        SplitLines(ReadQuestionFile(std::string(TILKANA_DATA_DIR) + "data/" + QuestionFileName(f))));
  return banks;
}

TEST(ScheduledDraw, NoKanjiIsTheAnswerTwiceInARoundOfAnyShippedBankOrLevel) {
  const std::vector<std::vector<std::string>> banks = ShippedBanks();
  // A player some way in: every tenth kanji of each bank on a schedule of
  // its own, some due.
  AnswerHistory played;
  played.rounds = 100;
  int n = 0;
  for (const auto& bank : banks)
    for (const std::string& line : bank)
      for (const std::string& c : QuestionCandidates(line))
        if (++n % 10 == 0) played.kanji[c] = Reviewed(n % 40, 1.0 + n % 30, 1 + n % 25, 95 + n % 6);

  Random rand;
  rand.Seed(20270103);
  const auto check = [&](const AnswerHistory& h, int fromFile, int toFile, int rounds) {
    for (int r = 0; r < rounds; ++r) {
      RoundSchedule s(h, kToday);
      std::set<std::string> answers;
      for (int f = fromFile; f <= toFile; ++f)
        for (const ScheduledLine& l : s.Draw(banks[f], rand, 25)) {
          const std::string answer = QuestionCandidates(banks[f][l.line])[l.answer];
          ASSERT_TRUE(answers.insert(answer).second)
              << "file " << f << " round " << r << ": an answer twice";
        }
    }
  };
  for (int f = 0; f < 4; ++f) {
    check(AnswerHistory{}, f, f, 10000);
    check(played, f, f, 10000);
  }
  // A round at level 3 asks 25 of the hundred: all hundred answers differ.
  check(AnswerHistory{}, 0, 3, 1000);
  check(played, 0, 3, 1000);
}

}  // namespace
}  // namespace tilkana
