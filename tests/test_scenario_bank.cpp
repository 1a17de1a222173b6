// SPDX-License-Identifier: MIT
// Rounds from question banks, as --questions gives them: each round asks 25
// lines drawn from each file's bank, leaning on the player's history; a file
// of 25 lines plays as it always has; a short file names itself in the log.
#include <filesystem>
#include <map>
#include <set>

#include "questions/question_source.h"
#include "questions/question_text.h"
#include "game_fixture.h"

namespace tilkana::testing {
namespace {

namespace fs = std::filesystem;

// The n-th double-byte character from lead byte 0x89 on.
std::string Kanji(int n) {
  const int lead = 0x89 + n / 188;
  int trail = 0x40 + n % 188;
  if (trail >= 0x7F) ++trail;
  return {static_cast<char>(lead), static_cast<char>(trail)};
}

// Line i of file f: a first kanji of its own, then three shared ones.
std::string Line(int f, int i) { return Kanji(1000 * f + i) + Kanji(4000) + Kanji(4001) + Kanji(4002); }

class BankRound : public GameTest {
 protected:
  // Writes file f of the bank folder with `count` lines and plays from it.
  void WriteBank(int f, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += Line(f, i) + "\r\n";
    Scramble(text, kQuestionKey);
    fs::create_directories(Bank());
    WriteBytes(Bank() / QuestionFileName(f), {text.begin(), text.end()});
    form_->QuestionsDir = Bank().string();
  }
  fs::path Bank() const { return dir_->path() / "bank"; }

  // Which line of file f record r holds, or -1.
  int LineOfRecord(int f, int r) const {
    const auto& moji = form_->Round.ToiTable[r].Moji;
    if (moji[0].size() != 2) return -1;
    int trail = static_cast<uint8_t>(moji[0][1]);
    if (trail > 0x7F) --trail;
    const int i = (static_cast<uint8_t>(moji[0][0]) - 0x89) * 188 + trail - 0x40 - 1000 * f;
    return moji[0] + moji[1] + moji[2] + moji[3] == Line(f, i) ? i : -1;
  }
  // The lines of file f in records 25f to 25f + 24, checked to be distinct lines of it.
  std::set<int> LinesOf(int f, int bankSize) {
    std::set<int> lines;
    for (int k = 0; k < 25; ++k) {
      const int line = LineOfRecord(f, 25 * f + k);
      EXPECT_GE(line, 0) << "record " << 25 * f + k << " is no line of file " << f;
      EXPECT_LT(line, bankSize);
      lines.insert(line);
    }
    EXPECT_EQ(lines.size(), 25u) << "a line asked twice in a round";
    return lines;
  }
};

TEST_F(BankRound, ARoundFromATwoThousandLineBankAsksTwentyFiveOfItsLines) {
  WriteBank(0, 2000);
  Boot();
  StartLevel(0);
  EXPECT_EQ(form_->Round.ToiCount, 25);
  const std::set<int> first = LinesOf(0, 2000);
  EXPECT_GT(*first.rbegin(), 25) << "lines past the 25th are asked";
  std::set<int> asked;
  for (int q = 0; q < 25; ++q) {
    ASSERT_EQ(form_->Scene, SceneId::Play);
    const int line = LineOfRecord(0, form_->Round.ToiIndex);
    EXPECT_TRUE(first.count(line)) << "question " << q + 1;
    asked.insert(line);
    Answer(true);
  }
  EXPECT_EQ(asked, first);
  EXPECT_EQ(form_->Round.Stage, 26);
  EXPECT_EQ(form_->Scene, SceneId::NameEntry);
  EXPECT_TRUE(fake_->errors.empty()) << fake_->errors[0];

  // The next round is a fresh draw.
  form_->Round.Level = 0;
  form_->GameInit();
  EXPECT_NE(LinesOf(0, 2000), first);
}

TEST_F(BankRound, AFileOfTwentyFiveLinesBesideABankKeepsItsOrder) {
  WriteBank(0, 25);
  WriteBank(1, 40);
  Boot();
  StartLevel(1);
  EXPECT_EQ(form_->Round.ToiCount, 50);
  for (int k = 0; k < 25; ++k) EXPECT_EQ(LineOfRecord(0, k), k);
  LinesOf(1, 40);
  EXPECT_TRUE(fake_->errors.empty()) << fake_->errors[0];
}

TEST_F(BankRound, TheLinesThePlayerMissedComeBackMoreOften) {
  WriteBank(0, 200);
  Boot();
  AnswerHistory& h = form_->History;
  h.rounds = 30;
  for (int i = 0; i < 20; ++i) h.kanji[Kanji(i)] = {3, 0, 3, "2026-12-01", 10, {}};        // missed
  for (int i = 20; i < 40; ++i) h.kanji[Kanji(i)] = {1, 1, 0, "2026-12-19", 30, {}};       // last round
  std::vector<int> counts(200);
  form_->Round.Level = 0;
  for (int round = 0; round < 400; ++round) {
    form_->GameInit();
    for (int k = 0; k < 25; ++k) ++counts[LineOfRecord(0, k)];
  }
  const auto mean = [&](int from, int to) {
    double sum = 0;
    for (int i = from; i < to; ++i) sum += counts[i];
    return sum / (to - from);
  };
  EXPECT_GE(mean(0, 20), 2 * mean(40, 200));
  EXPECT_LE(mean(20, 40), 0.6 * mean(40, 200));
}

TEST_F(BankRound, AShortFileKeepsTheBoxTextAndTheLogNamesTheFileAndWhy) {
  WriteBank(0, 10);
  Boot();
  Press(VKey::Z);
  ASSERT_EQ(fake_->errors.size(), 1u);
  EXPECT_EQ(fake_->errors[0], "Tilkana: リストのインデックスが範囲を超えています (10)");
  const std::string path = (Bank() / "00.rem").string();
  EXPECT_EQ(fake_->errorDetails[0], path + ": 10 lines, a round needs 25");
  EXPECT_EQ(form_->Scene, SceneId::TitleMenu);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(LineOfRecord(0, k), k) << "records filled before the error stay";
}

}  // namespace
}  // namespace tilkana::testing
