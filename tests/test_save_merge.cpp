// SPDX-License-Identifier: MIT
// Two copies of the game on one save file: the rows each ranked all reach
// the file, whichever closes last, each row once; the closing copy's
// options win. And a save that fails says where and why, and ends the
// program with status 1.
#include <filesystem>

#include "app/run.h"
#include "game_fixture.h"
#include "platform/clock.h"
#include "ranking/save_file.h"
#include "ranking/save_merge.h"

namespace tilkana::testing {
namespace {

namespace fs = std::filesystem;

// A row as the table shows it: score, three letters (space the blank, '.'
// the end mark), stage.
struct Row {
  int score;
  const char* name;
  int stage;
};
using Table = std::vector<Row>;

int Glyph(char c) { return c == ' ' ? 28 : c == '.' ? 29 : c - 'A'; }
char Letter(int g) { return g == 28 ? ' ' : g == 29 ? '.' : static_cast<char>('A' + g); }

const Table kDefaults = {
    {5000, "FOX", 26}, {4000, "BOX", 20}, {3000, "DOG", 15}, {2000, "CAT", 10}, {1000, "BEL", 5}};

void Fill(RankTables& t, int level, const Table& rows) {
  for (int r = 0; r < 5; ++r) {
    t.RankScore[level][r] = rows[r].score;
    for (int k = 0; k < 3; ++k) t.RankName[level][r][k] = Glyph(rows[r].name[k]);
    t.RankStage[level][r] = rows[r].stage;
  }
}

// Level `level` as "score NAME stage" lines, for readable failures.
std::string Show(const RankTables& t, int level) {
  std::string s;
  for (int r = 0; r < 5; ++r) {
    s += std::to_string(t.RankScore[level][r]) + " ";
    for (int k = 0; k < 3; ++k) s += Letter(t.RankName[level][r][k]);
    s += " " + std::to_string(t.RankStage[level][r]) + "\n";
  }
  return s;
}

RankTables AllLevels(const Table& rows) {
  RankTables t;
  for (int l = 0; l < 4; ++l) Fill(t, l, rows);
  return t;
}

struct MergeCase {
  const char* name;
  int level;
  Table loaded, mine, onDisk, merged;
  int diskRecords = 20;
};

void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class Merge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(Merge, KeepsEveryRowOnceInRankOrder) {
  const MergeCase& c = GetParam();
  // The other levels are the defaults in every table: they stay so.
  RankTables loaded = AllLevels(kDefaults), mine = loaded, disk = loaded, want = loaded;
  Fill(loaded, c.level, c.loaded);
  Fill(mine, c.level, c.mine);
  Fill(disk, c.level, c.onDisk);
  Fill(want, c.level, c.merged);
  MergeRanks(mine, loaded, disk, c.diskRecords);
  for (int l = 0; l < 4; ++l) EXPECT_EQ(Show(mine, l), Show(want, l)) << "level " << l;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Merge,
    ::testing::Values(
        MergeCase{"NothingNewOnDiskKeepsMine",
                  0,
                  kDefaults,
                  {{5000, "FOX", 26},
                   {4000, "BOX", 20},
                   {3500, "MEE", 17},
                   {3000, "DOG", 15},
                   {2000, "CAT", 10}},
                  kDefaults,
                  {{5000, "FOX", 26},
                   {4000, "BOX", 20},
                   {3500, "MEE", 17},
                   {3000, "DOG", 15},
                   {2000, "CAT", 10}}},
        // The other copy's row goes in; the rows both read stand once.
        MergeCase{"TheOtherCopysRowJoinsMine",
                  1,
                  kDefaults,
                  {{5000, "FOX", 26},
                   {4000, "BOX", 20},
                   {3000, "DOG", 15},
                   {2500, "MEE", 12},
                   {2000, "CAT", 10}},
                  {{6000, "OTH", 26},
                   {5000, "FOX", 26},
                   {4000, "BOX", 20},
                   {3000, "DOG", 15},
                   {2000, "CAT", 10}},
                  {{6000, "OTH", 26},
                   {5000, "FOX", 26},
                   {4000, "BOX", 20},
                   {3000, "DOG", 15},
                   {2500, "MEE", 12}}},
        // Equal score and stage: the row already in the table stands
        // higher, the closing copy's own above the other's.
        MergeCase{"TiesGoBelow",
                  2,
                  kDefaults,
                  {{5000, "FOX", 26},
                   {4000, "BOX", 20},
                   {3000, "DOG", 15},
                   {3000, "MEE", 15},
                   {2000, "CAT", 10}},
                  {{5000, "FOX", 26},
                   {4000, "BOX", 20},
                   {3000, "DOG", 15},
                   {3000, "OTH", 15},
                   {2000, "CAT", 10}},
                  {{5000, "FOX", 26},
                   {4000, "BOX", 20},
                   {3000, "DOG", 15},
                   {3000, "MEE", 15},
                   {3000, "OTH", 15}}},
        MergeCase{"AnEqualScoreThatWentFurtherStandsHigher",
                  3,
                  kDefaults,
                  kDefaults,
                  {{5000, "FOX", 26},
                   {4000, "OTH", 25},
                   {4000, "BOX", 20},
                   {3000, "DOG", 15},
                   {2000, "CAT", 10}},
                  {{5000, "FOX", 26},
                   {4000, "OTH", 25},
                   {4000, "BOX", 20},
                   {3000, "DOG", 15},
                   {2000, "CAT", 10}}},
        // The same result in both copies is two results.
        MergeCase{"TheSameResultTwiceIsTwoRows",
                  0,
                  kDefaults,
                  {{5000, "FOX", 26},
                   {4000, "BOX", 20},
                   {3000, "DOG", 15},
                   {2500, "SAM", 12},
                   {2000, "CAT", 10}},
                  {{5000, "FOX", 26},
                   {4000, "BOX", 20},
                   {3000, "DOG", 15},
                   {2500, "SAM", 12},
                   {2000, "CAT", 10}},
                  {{5000, "FOX", 26},
                   {4000, "BOX", 20},
                   {3000, "DOG", 15},
                   {2500, "SAM", 12},
                   {2500, "SAM", 12}}},
        // The other copy pushed every loaded row out: so they stay out.
        MergeCase{"RowsTheOtherPushedOutStayOut",
                  0,
                  kDefaults,
                  {{5000, "FOX", 26},
                   {4500, "MEE", 22},
                   {4000, "BOX", 20},
                   {3000, "DOG", 15},
                   {2000, "CAT", 10}},
                  {{9000, "OAA", 26},
                   {8000, "OBB", 26},
                   {7000, "OCC", 26},
                   {6000, "ODD", 26},
                   {5500, "OEE", 26}},
                  {{9000, "OAA", 26},
                   {8000, "OBB", 26},
                   {7000, "OCC", 26},
                   {6000, "ODD", 26},
                   {5500, "OEE", 26}}},
        // A name still being typed when the copy closed is a row like any.
        MergeCase{"AHalfTypedNameCounts",
                  0,
                  kDefaults,
                  kDefaults,
                  {{5000, "FOX", 26},
                   {4000, "BOX", 20},
                   {3000, "DOG", 15},
                   {2000, "CAT", 10},
                   {1500, "Z. ", 9}},
                  {{5000, "FOX", 26},
                   {4000, "BOX", 20},
                   {3000, "DOG", 15},
                   {2000, "CAT", 10},
                   {1500, "Z. ", 9}}},
        // A short file: only the records it held whole count.
        MergeCase{
            "OnlyWholeRecordsOfAShortFileCount",
            0,
            kDefaults,
            kDefaults,
            {{9000, "OAA", 26}, {8000, "OBB", 26}, {0, "AAA", 0}, {0, "AAA", 0}, {0, "AAA", 0}},
            {{9000, "OAA", 26},
             {5000, "FOX", 26},
             {4000, "BOX", 20},
             {3000, "DOG", 15},
             {2000, "CAT", 10}},
            1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MergeSave, TheClosingCopysOptionsWinButAnOpenedLevelStaysOpen) {
  const RankTables defaults = AllLevels(kDefaults);
  GameOptions onDisk{1, 1, 0, 2, 1};
  const auto bytes = EncodeSave(onDisk, defaults);
  GameOptions mine{0, 0, 1, 1, 0};
  RankTables ranks = defaults;
  MergeSave(mine, ranks, defaults, bytes);
  EXPECT_EQ(mine, (GameOptions{0, 0, 1, 1, 1}));
  // A file too short to hold the byte opens nothing.
  mine.ExtraOpen = 0;
  MergeSave(mine, ranks, defaults, std::span(bytes).first(4));
  EXPECT_EQ(mine.ExtraOpen, 0);
  EXPECT_EQ(ranks, defaults);
}

class TwoCopies : public GameTest {
 protected:
  // The second copy: its own platform and form on the same folder.
  void MakeSecond() {
    secondFake_ = std::make_unique<FakePlatform>(dir_->str());
    secondFake_->now = StartTick();
    second_ = std::make_unique<TForm1>(secondFake_->Get());
  }
  // The fixture's helpers drive the copy that fake_ and form_ hold.
  void SwitchCopy() {
    std::swap(fake_, secondFake_);
    std::swap(form_, second_);
  }
  // Plays level 0 with `rights` right answers, then wrong ones until the
  // round ends, and finishes the name if it ranked. The row it made.
  void PlayRankedRound(int rights) {
    StartLevel(0);
    for (int q = 0; q < rights; ++q) {
      form_->Round.NextTick = fake_->now + 100000;
      Answer(true);
    }
    while (form_->Scene == SceneId::Play) {
      form_->Round.NextTick = fake_->now + 100000;
      Answer(false);
    }
    ASSERT_EQ(form_->Scene, SceneId::NameEntry) << "ranked";
    const int row = form_->Entry.EntryRank;
    while (form_->Scene == SceneId::NameEntry) Press(VKey::Z);
    ranked_.push_back(Line(Show(form_->Ranks, 0), row));
  }
  static std::string Line(const std::string& shown, int r) {
    size_t at = 0;
    for (int i = 0; i < r; ++i) at = shown.find('\n', at) + 1;
    return shown.substr(at, shown.find('\n', at) - at);
  }
  RankTables FileRanks() {
    GameOptions o;
    RankTables t;
    DecodeSave(o, t, ReadBytes(Data("data.ktn")));
    return t;
  }
  GameOptions FileOptions() {
    GameOptions o;
    RankTables t;
    DecodeSave(o, t, ReadBytes(Data("data.ktn")));
    return o;
  }
  void TearDown() override {
    GameTest::TearDown();
    if (second_ && !secondDestroyed_) second_->FormDestroy();
  }

  std::unique_ptr<FakePlatform> secondFake_;
  std::unique_ptr<TForm1> second_;
  bool secondDestroyed_ = false;
  std::vector<std::string> ranked_;
};

TEST_F(TwoCopies, BothCopiesRowsReachTheFileWhicheverClosesLast) {
  Boot();
  MakeSecond();
  SwitchCopy();
  Boot();
  SwitchCopy();

  // The first ranks a round and closes.
  PlayRankedRound(6);
  form_->Options.MusicMode = 2;
  form_->FormDestroy();
  destroyed_ = true;
  const RankTables afterFirst = FileRanks();

  // The second ranks one too, then closes.
  SwitchCopy();
  PlayRankedRound(5);
  form_->Options.SoundOn = 0;
  form_->FormDestroy();
  secondDestroyed_ = true;

  const std::string table = Show(FileRanks(), 0);
  ASSERT_EQ(ranked_.size(), 2u);
  for (const std::string& row : ranked_)
    EXPECT_NE(table.find(row), std::string::npos) << row << " missing from\n" << table;
  for (const char* once : {"5000 FOX 26", "4000 BOX 20", "3000 DOG 15"})
    EXPECT_EQ(table.find(once), table.rfind(once)) << once << " twice in\n" << table;
  EXPECT_NE(Show(afterFirst, 0), table);
  // The options are the second copy's: sound off, the tune it had.
  const GameOptions o = FileOptions();
  EXPECT_EQ(o.SoundOn, 0);
  EXPECT_EQ(o.MusicMode, 1);
  // And the second copy holds what it wrote.
  EXPECT_EQ(Show(form_->Ranks, 0), table);
}

// The other way round: the copy that did not play closes last and keeps
// the row the other ranked.
TEST_F(TwoCopies, ACopyThatDidNotPlayKeepsTheOthersRow) {
  Boot();
  MakeSecond();
  SwitchCopy();
  Boot();
  SwitchCopy();
  PlayRankedRound(6);
  form_->FormDestroy();
  destroyed_ = true;
  second_->FormDestroy();
  secondDestroyed_ = true;
  EXPECT_NE(Show(FileRanks(), 0).find(ranked_.at(0)), std::string::npos) << Show(FileRanks(), 0);
}

class FailedSave : public GameTest {
 protected:
  void SetUp() override {
    MakeGame(/*copyData=*/true);
    destroyed_ = true;  // RunApplication has a form of its own
  }
};

TEST_F(FailedSave, ShowsTheBoxLogsPathAndReasonAndExitsWithOne) {
  fs::create_directory(Data("data.ktn"));
  const uint32_t end = fake_->now + 8000;
  fake_->onPump = [end](FakePlatform& f) {
    if (!TickPast(end, f.now)) f.Close();
  };
  fake_->onWait = [](FakePlatform& f) { f.now += 10; };
  ::testing::internal::CaptureStderr();
  const int status = RunApplication(fake_->Get());
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(fake_->messages, std::vector<std::string>{"かけねぇッス"});
  EXPECT_NE(err.find("かけねぇッス"), std::string::npos) << err;
  EXPECT_NE(err.find(Data("data.ktn").string()), std::string::npos) << err;
  EXPECT_NE(err.find("a folder stands in its place"), std::string::npos) << err;
}

}  // namespace
}  // namespace tilkana::testing
