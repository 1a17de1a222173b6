// SPDX-License-Identifier: MIT
// The rules of a round: drawing questions, shuffling and snapping tiles, the
// clock, answering and scoring, set-up by level, and set-up failures.
#include <algorithm>
#include <filesystem>
#include <set>

#include "questions/question_text.h"
#include "game_fixture.h"

namespace tilkana::testing {
namespace {

namespace fs = std::filesystem;

// The tile-th draws of a question made from `seed`: record, AnswerPos, tiles.
struct Draws {
  // The record index and the answer's place (0 to 3), already reduced by modulo.
  int record, answer;
  // One raw draw for each tile, before any stepping past a taken cell, so values can repeat.
  std::vector<int> tiles;
};

// Replays on a second generator the draws that ToiCreate makes. The order has to match: record,
// answer place, then one draw for each tile. A prediction holds only if the game's generator gets
// the same seed right before ToiCreate, with the same record and tile counts.
Draws DrawsOf(uint32_t seed, int toiCount, int tileCount) {
  Random r;
  r.Seed(seed);
  Draws d;
  d.record = r.Next() % toiCount;
  d.answer = r.Next() % 4;
  for (int i = 0; i < tileCount; ++i) d.tiles.push_back(r.Next() % tileCount);
  return d;
}

class RoundRules : public GameTest {
 protected:
  // A booted game with a level's questions loaded, not yet in play.
  void Loaded(int level) {
    Boot();
    // GameInit takes its counts from Level, so Level is set first: level 0 gives 25 records and 9
    // tiles, level 3 gives 100 of each.
    form_->Round.Level = level;
    form_->GameInit();
  }

  // Confirms the right or wrong candidate at once, with no frame before it
  // in which the clock could tick.
  void ConfirmNow(bool right) {
    // The place after the answer is a wrong one whatever AnswerPos is; from 3 it wraps to 0.
    form_->Menu.MenuPos = right ? form_->Round.AnswerPos : (form_->Round.AnswerPos + 1) % 4;
    fake_->Hold(VKey::Z);
    Frame();
    // No frame follows the release, so the key latch is still set when the caller looks; Scoring
    // checks that.
    fake_->Release(VKey::Z);
  }

  // A question file of the given plain lines, CR LF ended, scrambled.
  void WriteQuestions(const std::string& name, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    // The joined text is scrambled in place, line ends included, so the lines must be complete
    // before this step.
    Scramble(text, kQuestionKey);
    WriteBytes(Data("data/" + name), std::vector<uint8_t>(text.begin(), text.end()));
  }
};

// --- ToiCreate -------------------------------------------------------------

struct RecordDrawCase {
  const char* name;
  uint32_t seed;
  // Which records are used, relative to the drawn one d: d + offset mod 25.
  std::vector<int> usedFromDraw;
  int expectFromDraw;  // the record expected, as d + offset mod 25
};

// The fixture already derives from the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second base.
class RecordDraw : public RoundRules, public ::testing::WithParamInterface<RecordDrawCase> {};

TEST_P(RecordDraw, StepsPastUsedRecordsWrappingToZero) {
  const RecordDrawCase& c = GetParam();
  Loaded(0);
  const Draws d = DrawsOf(c.seed, 25, 9);
  // Offsets count from the draw and wrap at 25: with a draw of 23, the offsets 0, 1 and 2 mark
  // records 23, 24 and 0, and record 1 is expected.
  for (int off : c.usedFromDraw) form_->Round.ToiTable[(d.record + off) % 25].Used = 1;
  // Booting and loading may have used the generator, so it is seeded again right before the call
  // under test.
  form_->Rand.Seed(c.seed);
  form_->ToiCreate();
  const int expect = (d.record + c.expectFromDraw) % 25;
  EXPECT_EQ(form_->Round.ToiIndex, expect) << "drawn " << d.record;
  EXPECT_EQ(form_->Round.ToiTable[expect].Used, 1);
  // The answer place is the draw after the record. If stepping drew again for each used record,
  // this value would come from a later draw.
  EXPECT_EQ(form_->Round.AnswerPos, d.answer) << "the stepping draws nothing";
}

// The offsets 0 to 24 without `keep`. Used as offsets from the draw, they leave one record free,
// `keep` steps on from it.
std::vector<int> AllBut(int keep) {
  std::vector<int> v;
  for (int i = 0; i < 25; ++i)
    if (i != keep) v.push_back(i);
  return v;
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordDraw,
                         ::testing::Values(RecordDrawCase{"Free", 7, {}, 0},
                                           RecordDrawCase{"DrawnUsed", 11, {0}, 1},
                                           RecordDrawCase{"RunOfThree", 12, {0, 1, 2}, 3},
                                           RecordDrawCase{"OnlyOneLeft", 13, AllBut(17), 17}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoundRules, AUsedRunToTheEndWrapsToRecordZero) {
  Loaded(1);  // 50 records
  for (uint32_t seed = 1; seed < 40; ++seed) {
    // Clears the run marked for the previous seed and the record that ToiCreate then took.
    for (auto& r : form_->Round.ToiTable) r.Used = 0;
    const Draws d = DrawsOf(seed, 50, 16);
    // A draw of 0 would mark all 50 records as used and leave none to find.
    if (d.record == 0) continue;
    // Marks everything from the draw to the last record: a draw of 47 marks 47, 48 and 49, so the
    // search has to go on at 0.
    for (int q = d.record; q < 50; ++q) form_->Round.ToiTable[q].Used = 1;
    form_->Rand.Seed(seed);
    form_->ToiCreate();
    EXPECT_EQ(form_->Round.ToiIndex, 0) << "seed " << seed;
  }
}

TEST_F(RoundRules, TheShuffleGivesEachTileTheFirstFreeCellAtOrAfterItsDraw) {
  Loaded(3);
  bool sawWrap = false;
  for (int tiles : {9, 16, 25, 100}) {
    // Only the tile count changes here. The record count stays at level 3's 100, which is why
    // DrawsOf gets 100 below.
    form_->Round.TileCount = tiles;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
      // Whatever the previous question left.
      for (int i = 0; i < 100; ++i) form_->Round.TileFixed[i] = i % 3 == 0;
      // Values a new question must not keep; the checks below expect both this count and the tick
      // phase back at 0.
      form_->Round.FixedCount = 7;
      form_->Round.TickPhase = 3;
      // The four tile counts with 30 seeds each make 120 questions, more than the 100 records, so
      // without this the free records would run out.
      for (auto& r : form_->Round.ToiTable) r.Used = 0;
      const Draws d = DrawsOf(seed, 100, tiles);
      form_->Rand.Seed(seed);
      form_->ToiCreate();

      // A separate model of the shuffle. With 9 tiles and the draws 8, 8, 0, the first tile gets
      // cell 8, the second wraps to 0, and the third finds 0 taken and gets 1.
      std::vector<bool> taken(tiles, false);
      for (int i = 0; i < tiles; ++i) {
        int c = d.tiles[i];
        while (taken[c]) c = (c + 1) % tiles;
        // Stepping only goes up, so a cell below the draw means that it passed the last cell.
        if (c < d.tiles[i]) sawWrap = true;
        ASSERT_EQ(form_->Round.TilePos[i], c) << tiles << " tiles, seed " << seed << ", tile " << i;
        taken[c] = true;
      }
      // Only the first `tiles` entries belong to this question. Sorted, they must read 0, 1, 2 and
      // so on, which rules out both gaps and shared cells.
      std::vector<int> cells(form_->Round.TilePos.begin(), form_->Round.TilePos.begin() + tiles);
      std::sort(cells.begin(), cells.end());
      for (int i = 0; i < tiles; ++i) ASSERT_EQ(cells[i], i) << "a permutation";
      for (int i = 0; i < tiles; ++i) ASSERT_EQ(form_->Round.TileFixed[i], 0);
      EXPECT_EQ(form_->Round.FixedCount, 0);
      EXPECT_EQ(form_->Round.TickPhase, 0);
      EXPECT_EQ(form_->Round.NextTick, fake_->now + 1000);
    }
  }
  // Without this the test could pass with seeds that never reach the wrap.
  EXPECT_TRUE(sawWrap) << "some taken cell stepped past the last cell to cell 0";
}

// --- The clock and the snap -------------------------------------------------

struct SnapCase {
  const char* name;
  std::set<int> fixed;  // tiles already snapped (home)
  int expect;           // the tile that snaps
  bool homeByChance;    // it already stands home
};

// A seed whose first draw mod 9 is 6, so that the cases can step past 8.
uint32_t SeedDrawingSix() {
  // The snap's draw has to be the first one after seeding for this to work. Modulo 9 matches the
  // tile count of level 0, so the seed found here does not suit other levels.
  for (uint32_t seed = 1;; ++seed) {
    Random r;
    r.Seed(seed);
    if (r.Next() % 9 == 6) return seed;
  }
}

class Snap : public RoundRules, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(Snap, TheFifthTickSendsTheDrawnOrNextUnsnappedTileHome) {
  const SnapCase& c = GetParam();
  Boot();
  StartLevel(0);
  // Snapped tiles (and the one home by chance) home, the others in a cycle.
  std::array<int, 9> pos;
  // The tiles that start away from home. The tile that is home by chance is left out of the cycle
  // but stays unsnapped.
  std::vector<int> moving;
  for (int t = 0; t < 9; ++t) {
    pos[t] = t;
    if (!c.fixed.count(t) && !(c.homeByChance && t == c.expect)) moving.push_back(t);
  }
  // Each moving tile stands in the next one's home cell. With 6 and 7 snapped, the cycle is 0, 1,
  // 2, 3, 4, 5, 8: tile 5 stands in cell 8 and tile 8 in cell 0, so snapping 8 must send tile 5 to
  // cell 0.
  for (size_t i = 0; i < moving.size(); ++i) pos[moving[i]] = moving[(i + 1) % moving.size()];
  for (int t = 0; t < 9; ++t) {
    form_->Round.TilePos[t] = pos[t];
    form_->Round.TileFixed[t] = c.fixed.count(t) ? 1 : 0;
  }
  const int fixedBefore = static_cast<int>(c.fixed.size());
  // The count has to agree with the flags set above, since a snap raises both together.
  form_->Round.FixedCount = fixedBefore;
  // Four ticks already counted and the next one just overdue, so the single MainDraw below takes
  // the fifth.
  form_->Round.TickPhase = 4;
  form_->Round.NextTick = fake_->now - 1;
  const int time = form_->Round.TimeLeft;
  // Seeded after StartLevel, so that the snap gets the first draw.
  form_->Rand.Seed(SeedDrawingSix());
  form_->MainDraw();

  const int r = c.expect;
  EXPECT_EQ(form_->Round.TimeLeft, time - 1);
  EXPECT_EQ(form_->Round.TileFixed[r], 1);
  EXPECT_EQ(form_->Round.FixedCount, fixedBefore + 1);
  EXPECT_EQ(form_->Round.TickPhase, 0);
  EXPECT_EQ(form_->Round.TilePos[r], r);
  for (int t = 0; t < 9; ++t) {
    if (t == r) continue;
    EXPECT_EQ(form_->Round.TileFixed[t], c.fixed.count(t) ? 1 : 0);
    // Only the tile that stood in r's home cell moves: to where r was.
    EXPECT_EQ(form_->Round.TilePos[t], pos[t] == r ? pos[r] : pos[t]) << "tile " << t;
  }
}

// The draw is 6 in each case. In the last one the search passes 6, 7, 8, 0 and 1, all snapped, and
// stops at 2.
INSTANTIATE_TEST_SUITE_P(Cases, Snap,
                         ::testing::Values(SnapCase{"DrawnTile", {}, 6, false},
                                           SnapCase{"HomeByChanceStillCounts", {}, 6, true},
                                           SnapCase{"StepsPastSnapped", {6, 7}, 8, false},
                                           SnapCase{"WrapsToTileZero", {6, 7, 8}, 0, false},
                                           SnapCase{"WrapsAndStepsOn", {0, 1, 6, 7, 8}, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// With every tile snapped, a search for the next unsnapped one would have nothing to find, so the
// fifth tick has to leave the board alone and only count.
TEST_F(RoundRules, NoSnapOnceEveryTileIsHome) {
  Boot();
  StartLevel(0);
  for (int t = 0; t < 9; ++t) {
    form_->Round.TilePos[t] = t;
    form_->Round.TileFixed[t] = 1;
  }
  form_->Round.FixedCount = 9;
  form_->Round.TickPhase = 4;
  form_->Round.NextTick = fake_->now - 1;
  form_->MainDraw();
  EXPECT_EQ(form_->Round.TickPhase, 5) << "counts on past 5";
  EXPECT_EQ(form_->Round.FixedCount, 9);
}

TEST_F(RoundRules, AStalledUpEffectIsCaughtUpOneTickPerFrame) {
  Boot();
  StartLevel(0);
  // The Up effect holds the game for three seconds of the fake clock, so that three ticks fall due
  // within one frame.
  fake_->effectLength["00.wav"] = 3000;
  Frames(3);
  ASSERT_EQ(form_->Round.TimeLeft, 30);
  const uint32_t firstTick = form_->Round.NextTick;
  fake_->Hold(VKey::Up);
  Frame();
  fake_->Release(VKey::Up);
  // The cursor starts at 0, and Up wraps it to the last candidate.
  EXPECT_EQ(form_->Menu.MenuPos, 3);
  std::vector<int> times{form_->Round.TimeLeft};
  for (int i = 0; i < 6; ++i) {
    Frame();
    times.push_back(form_->Round.TimeLeft);
  }
  // The stall made three ticks due; the Up frame took the first of them.
  EXPECT_EQ(times, (std::vector<int>{29, 28, 27, 27, 27, 27, 27}));
  // Each tick moves the due time on by 1000 from the previous due time and not from the present,
  // so a stall does not shift the later ticks.
  EXPECT_EQ(form_->Round.NextTick, firstTick + 3000) << "the grid of the question's start";
}

TEST_F(RoundRules, TimeOneShowsZeroAndTheNextTickEndsTheRound) {
  Boot();
  StartLevel(0);
  // Two forced ticks follow: the first takes the time to 0 with the round still in play, and the
  // second finds 0 and ends it without going below.
  form_->Round.TimeLeft = 1;
  form_->Round.NextTick = fake_->now - 1;
  form_->MainDraw();
  EXPECT_EQ(form_->Round.TimeLeft, 0);
  EXPECT_EQ(form_->Scene, SceneId::Play);
  form_->Round.NextTick = fake_->now - 1;
  form_->MainDraw();
  EXPECT_EQ(form_->Round.TimeLeft, 0);
  EXPECT_EQ(form_->Scene, SceneId::TitleMenu) << "game over, not ranked, title";
  EXPECT_EQ(fake_->sounds.back().path, dir_->str() + "snd/04.wav");
}

// --- Kaitou ------------------------------------------------------------------

class KaitouTiming : public RoundRules, public ::testing::WithParamInterface<int> {};

TEST_P(KaitouTiming, OneFramePerTileThenTheHold) {
  const int level = GetParam();
  Boot();
  // ExtraOpen is set and the title drawn before StartLevel because level 3 is among the cases.
  form_->Options.ExtraOpen = 1;
  form_->TitleDraw();
  StartLevel(level);
  // The hold is measured from the start of Kaitou and includes the tiles' frames. The 99 gaps of
  // 33 ms for level 3's 100 tiles already take 3267 ms, more than the 1500 of the other levels.
  const uint32_t hold = level == 3 ? 4500 : 1500;
  std::vector<uint32_t> at;
  // Notes the fake clock at each present. The hook refers to the local `at`, so it is taken off
  // again right after the call.
  fake_->onRepaint = [&](FakePlatform& f, const Bitmap&) { at.push_back(f.now); };
  const uint32_t start = fake_->now;
  // Moves the next tick a minute on, so that none falls due while Kaitou runs.
  form_->Round.NextTick += 60000;
  form_->Kaitou(1);
  fake_->onRepaint = nullptr;
  const uint32_t took = fake_->now - start;
  ASSERT_EQ(static_cast<int>(at.size()), form_->Round.TileCount) << "one present per tile";
  EXPECT_EQ(at[0], start) << "the first tile shows at once";
  for (size_t i = 1; i < at.size(); ++i) {
    // A gap is never shorter than 33 ms and may run at most 5 ms over.
    EXPECT_GE(at[i] - at[i - 1], 33u);
    EXPECT_LT(at[i] - at[i - 1], 33u + 6);
  }
  EXPECT_GE(took, hold);
  EXPECT_LT(took, hold + 6);
  for (int t = 0; t < form_->Round.TileCount; ++t) EXPECT_EQ(form_->Round.TilePos[t], t) << "whole";
}

INSTANTIATE_TEST_SUITE_P(Levels, KaitouTiming, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// --- Scoring -----------------------------------------------------------------

struct AnswerCase {
  const char* name;
  int level, stage, time, score;
  bool right;
  // Scenes are given by number: 3 is play going on, 1 the title menu, and 4 where a cleared round
  // with a ranking score goes.
  int expectScore, expectTime, expectScene, expectStage;
  int expectExtra;
};

class Scoring : public RoundRules, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(Scoring, ScoreTimeAndWhereTheRoundGoes) {
  const AnswerCase& c = GetParam();
  Boot();
  // ExtraOpen is set only to start level 3 and goes back to 0 once the level runs, so a 1 at the
  // end can come only from the answer.
  form_->Options.ExtraOpen = c.level == 3 ? 1 : 0;
  form_->TitleDraw();
  StartLevel(c.level);
  form_->Options.ExtraOpen = 0;
  form_->Round.Stage = c.stage;
  form_->Round.TimeLeft = c.time;
  form_->Round.Score = c.score;
  ConfirmNow(c.right);
  EXPECT_EQ(form_->Round.Score, c.expectScore);
  EXPECT_EQ(form_->Round.TimeLeft, c.expectTime);
  EXPECT_EQ(form_->Scene, SceneId{c.expectScene});
  EXPECT_EQ(form_->Round.Stage, c.expectStage);
  EXPECT_EQ(form_->Options.ExtraOpen, c.expectExtra);
  EXPECT_EQ(form_->Menu.KeyLatch, 1);
}

// A right answer gives time × 10 × (level + 1), using the time before the 5 seconds are added: 58
// at level 3 gives 58 × 10 × 4 = 2320, and the time then stops at the cap of 60. A wrong answer
// takes 10 seconds; with exactly 10 left the round goes on at 0, with 9 it ends and the stage
// stays. Passing question 25 clears the round and sets ExtraOpen. The clear bonus uses the time
// after the addition and is given only if the last answer was right.
INSTANTIATE_TEST_SUITE_P(
    Cases, Scoring,
    ::testing::Values(
        AnswerCase{"RightLevel0At30", 0, 1, 30, 0, true, 300, 35, 3, 2, 0},
        AnswerCase{"RightLevel3At58Caps", 3, 1, 58, 0, true, 2320, 60, 3, 2, 0},
        AnswerCase{"RightAt60StaysAt60", 1, 4, 60, 100, true, 100 + 1200, 60, 3, 5, 0},
        AnswerCase{"WrongWithTenLeftGoesOn", 0, 3, 10, 500, false, 500, 0, 3, 4, 0},
        // Score 0 does not rank: the table, then the title.
        AnswerCase{"WrongWithNineIsGameOver", 0, 3, 9, 0, false, 0, 0, 1, 3, 0},
        // 350 for the answer, then the bonus 1 × 40 × 100; 4350 ranks at row 1.
        AnswerCase{"ClearLevel0With40", 0, 25, 35, 0, true, 350 + 4000, 40, 4, 26, 1},
        AnswerCase{"ClearLevel3With60", 3, 25, 60, 0, true, 2400 + 24000, 60, 4, 26, 1},
        AnswerCase{"WrongLastAtTenClearsWithoutBonus", 2, 25, 10, 0, false, 0, 0, 1, 26, 1},
        AnswerCase{"WrongLastAtNineIsGameOver", 2, 25, 9, 0, false, 0, 0, 1, 25, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoundRules, WrongWithTenLeftEndsAtTheNextQuestionsFirstTick) {
  Boot();
  StartLevel(0);
  form_->Round.TimeLeft = 10;
  ConfirmNow(false);
  ASSERT_EQ(form_->Scene, SceneId::Play);
  ASSERT_EQ(form_->Round.TimeLeft, 0);
  const uint32_t due = form_->Round.NextTick;
  // The index of the next sound to be played, used below to pick out the first one after the
  // answer.
  const size_t before = fake_->sounds.size();
  ASSERT_TRUE(RunUntilScene(SceneId::TitleMenu, 200));
  ASSERT_GT(fake_->sounds.size(), before);
  const auto over = fake_->sounds[before];
  EXPECT_EQ(over.path, dir_->str() + "snd/04.wav");
  EXPECT_GT(over.at, due);
  // Under 40 ms after the due time means that the round ended on the first frame past the tick.
  EXPECT_LT(over.at, due + 40) << "the first tick of the next question";
  // The wrong answer had already moved on to question 2; running out of time does not count
  // another.
  EXPECT_EQ(form_->Round.Stage, 2);
}

// --- GameInit ----------------------------------------------------------------

TEST_F(RoundRules, EachLevelReadsItsFilesAndSetsItsCounts) {
  Boot();
  const int tiles[4] = {9, 16, 25, 100};
  std::vector<std::vector<std::string>> files;
  for (int f = 0; f < 4; ++f)
    files.push_back(
        SplitLines(ReadQuestionFile(dir_->str() + "data/0" + std::to_string(f) + ".rem")));
  // The largest level goes first, so that the smaller ones load over a table that has held more
  // records.
  for (int level : {3, 1, 0, 2}) {
    // Marks all 100 records with values that GameInit has to replace up to ToiCount and leave
    // alone after it.
    for (auto& r : form_->Round.ToiTable) {
      r.Used = 1;
      r.Moji = {"x", "x", "x", "x"};
    }
    form_->Round.Level = level;
    // Moved off 0 so that the check below sees GameInit reset it.
    form_->Menu.MenuPos = 3;
    form_->GameInit();
    EXPECT_EQ(form_->Round.ToiCount, 25 * (level + 1));
    EXPECT_EQ(form_->Round.TileCount, tiles[level]);
    EXPECT_EQ(form_->Round.Score, 0);
    EXPECT_EQ(form_->Round.Stage, 1);
    EXPECT_EQ(form_->Round.TimeLeft, 30);
    EXPECT_EQ(form_->Menu.MenuPos, 0);
    std::vector<std::set<std::array<std::string, 4>>> drawn(4);
    for (int r = 0; r < 100; ++r) {
      const auto& rec = form_->Round.ToiTable[r];
      if (r < form_->Round.ToiCount) {
        EXPECT_EQ(rec.Used, 0);
        // The shipped files are banks: a record is one of its file's lines.
        const auto& file = files[r / 25];
        // Each file fills 25 records in turn, so record 30 must match a line of the second file.
        // The order within a file is left open.
        EXPECT_TRUE(std::any_of(file.begin(), file.end(), [&](const std::string& line) {
          return QuestionCandidates(line) == rec.Moji;
        })) << level << " " << r;
        // A set drops repeats, so 25 entries from 25 records mean that no line was drawn twice.
        drawn[r / 25].insert(rec.Moji);
      } else {
        EXPECT_EQ(rec.Used, 1) << "records past ToiCount are left alone";
        EXPECT_EQ(rec.Moji[0], "x");
      }
    }
    for (int f = 0; f <= level; ++f) EXPECT_EQ(drawn[f].size(), 25u) << "each line once, file " << f;
  }
}

struct MusicCase {
  int mode;
  std::vector<std::string> expect;  // with "@" for the base folder
};

class RoundMusic : public RoundRules, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(RoundMusic, TheOptionChoosesTheTuneOrLeavesThePlayerAlone) {
  Boot();
  // The mode is set before the level starts, because the tune is opened at the start.
  form_->Options.MusicMode = GetParam().mode;
  StartLevel(1);
  // With no time left a wrong answer ends the round at once, which also brings the Stop into the
  // log.
  form_->Round.TimeLeft = 0;
  ConfirmNow(false);  // game over
  ASSERT_EQ(form_->Scene, SceneId::TitleMenu);
  std::vector<std::string> expect;
  for (std::string s : GetParam().expect) {
    if (const size_t at = s.find('@'); at != std::string::npos) s.replace(at, 1, dir_->str());
    expect.push_back(s);
  }
  // The whole log is compared, so an extra command fails too. Mode 0 must give an empty log,
  // without even a Stop.
  EXPECT_EQ(fake_->music, expect);
}

// Mode 1 takes the file with the g, and 2 takes the plain one; 7 stands for a value outside the
// usual modes and behaves like 2.
INSTANTIATE_TEST_SUITE_P(
    Modes, RoundMusic,
    ::testing::Values(MusicCase{1, {"Open @mus/01g.mid", "Play notify", "Stop"}},
                      MusicCase{2, {"Open @mus/01.mid", "Play notify", "Stop"}},
                      MusicCase{7, {"Open @mus/01.mid", "Play notify", "Stop"}}, MusicCase{0, {}}),
    [](const auto& info) { return "MusicMode" + std::to_string(info.param.mode); });

// --- Set-up failures ---------------------------------------------------------

struct FailureCase {
  const char* name;
  int level;
  int music;
  // Damages the copied game data; returns the expected error text.
  std::string (*damage)(RoundRules& t, const std::string& base);
};

// The damage functions are lambdas outside the class, so the protected members they use are made
// public here.
class SetUpFailure : public RoundRules, public ::testing::WithParamInterface<FailureCase> {
 public:
  using RoundRules::fake_;
  using RoundRules::WriteQuestions;
};

TEST_P(SetUpFailure, ShowsTheErrorAndGoesBackToTheTitle) {
  const FailureCase& c = GetParam();
  // The damage goes to a copy of the game data and is done before Boot, so the game meets it when
  // the level is started.
  MakeGame(true);
  const std::string expect = c.damage(*this, dir_->str());
  Boot();
  form_->Options.MusicMode = c.music;
  while (form_->Menu.MenuPos != c.level) Press(VKey::Down);
  // Counted after the cursor has moved, so that sounds from the Down presses do not matter.
  const size_t soundsBefore = fake_->sounds.size();
  // Z held for several frames: the failed start acts once.
  fake_->Hold(VKey::Z);
  Frames(4);
  fake_->Release(VKey::Z);
  // One frame with Z up lets the game see the release before the next key.
  Frame();
  ASSERT_EQ(fake_->errors.size(), 1u) << fake_->errors.back();
  EXPECT_EQ(fake_->errors[0], "Tilkana: " + expect);
  EXPECT_EQ(form_->Scene, SceneId::TitleMenu);
  EXPECT_EQ(form_->Menu.MenuPos, 0);
  EXPECT_EQ(fake_->sounds.size(), soundsBefore) << "no start sound";
  // An Open may be in the log, as in the case where the tune fails, but no tune may have started.
  for (const auto& m : fake_->music) EXPECT_EQ(m.rfind("Play", 0), std::string::npos) << m;
  // The title goes on.
  Press(VKey::Down);
  EXPECT_EQ(form_->Menu.MenuPos, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetUpFailure,
    ::testing::Values(FailureCase{"MissingSecondFile", 1, 0,
                                  [](RoundRules&, const std::string& base) {
                                    // Level 1 reads 00.rem and 01.rem, so the first file loads and
                                    // the second one fails.
                                    fs::remove(base + "data/01.rem");
                                    return "ファイル " + base + "data/01.rem は開けません";
                                  }},
                      FailureCase{
                          "ShortFile", 0, 1,
                          [](RoundRules& t, const std::string&) {
                            // The cast is valid because the test passes itself, and it gives
                            // access to the members made public above.
                            auto& self = static_cast<SetUpFailure&>(t);
                            // Twenty lines of four two-byte characters where level 0 needs 25
                            // records. The error names index 20, the first one past the end.
                            std::vector<std::string> lines(20, "\x88\x9F\x88\xA0\x88\xA1\x88\xA2");
                            self.WriteQuestions("00.rem", lines);
                            return std::string("リストのインデックスが範囲を超えています (20)");
                          }},
                      FailureCase{"TuneCannotOpen", 0, 1,
                                  [](RoundRules& t, const std::string& base) {
                                    // Needs a music mode other than 0, since mode 0 opens no tune
                                    // and nothing would fail.
                                    static_cast<SetUpFailure&>(t).fake_->openFails = true;
                                    return "曲 " + base + "mus/01g.mid を開けません";
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoundRules, InvalidShiftJisCandidatesDrawAndTheRoundGoesOn) {
  MakeGame(true);
  // Seven bytes where four two-byte candidates need eight: the last one is a lead byte with
  // nothing after it. There are 25 lines, just what level 0 needs, so the file is not too short.
  std::vector<std::string> lines(25, "\x85\x40\x85\x41\xFF\xFF\x88");
  lines[3] = "";
  WriteQuestions("00.rem", lines);
  Boot();
  StartLevel(0);
  // Right and wrong take turns so that the time lasts: apart from ticks, 30 goes to 35, 25, 30, 20
  // and 25. Five answers take the stage from 1 to 6.
  for (int q = 0; q < 5; ++q) {
    Frames(3);
    Answer(q % 2 == 0);
  }
  EXPECT_TRUE(fake_->errors.empty()) << fake_->errors[0];
  EXPECT_EQ(form_->Scene, SceneId::Play);
  EXPECT_EQ(form_->Round.Stage, 6);
}

}  // namespace
}  // namespace tilkana::testing
