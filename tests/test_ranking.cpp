// SPDX-License-Identifier: MIT
// Rank tables: the insertion rule, name entry, the ranking picture and the
// ranking view's walk through the levels.
#include <vector>

#include "game_fixture.h"
#include "gfx/bitmaps.h"
#include "gfx/draw.h"

namespace tilkana::testing {
namespace {

// Gathers one line of a rank table into a value. The defaulted comparison covers all five fields,
// so a single EXPECT_EQ checks score, name and stage together.
struct Row {
  int score, g0, g1, g2, stage;
  bool operator==(const Row&) const = default;
};

// The table that every level holds after Create, best first. Row 0 has stage 26, the value a
// cleared round leaves, because a round has 25 questions. RankCheckTest derives its expected
// tables from these rows, so they must match the game's own defaults.
const Row kDefaults[5] = {{5000, 5, 14, 23, 26},
                          {4000, 1, 14, 23, 20},
                          {3000, 3, 14, 6, 15},
                          {2000, 2, 0, 19, 10},
                          {1000, 1, 4, 11, 5}};

Row RowOf(const TForm1& f, int l, int r) {
  const RankTables& t = f.Ranks;
  return {t.RankScore[l][r], t.RankName[l][r][0], t.RankName[l][r][1], t.RankName[l][r][2],
          t.RankStage[l][r]};
}

// Whether the w×h block at (x, y) of a equals the one at (sx, sy) of b.
bool IsDigit(int x, int y, int d) {
  // Digits lie side by side at y = 360 on the parts sheet, 16 pixels apart, so digit 7 is cut from
  // x = 112.
  return SameBlock(BackBuffer, x, y, PartsSheet, 16 * d, 360, 16, 32);
}
bool IsGlyph(int x, int y, int g) {
  // Glyphs lie 15 to a row from y = 392. Glyph 16 is therefore column 1 of the second row, at (16,
  // 424).
  return SameBlock(BackBuffer, x, y, PartsSheet, (g % 15) * 16, 392 + (g / 15) * 32, 16, 32);
}

// --- RankCheck ---------------------------------------------------------------

struct CheckCase {
  const char* name;
  int level, score, stage;
  int expectRow;  // 99: no entry
};

class RankCheckTest : public GameTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(RankCheckTest, InsertsInOrderAndTouchesOnlyItsLevel) {
  const CheckCase& c = GetParam();
  Create();
  form_->Round.Level = c.level;
  form_->Round.Score = c.score;
  form_->Round.Stage = c.stage;
  // 99 stands for no entry, and 7 is not a level at all, so a score that fails to rank must leave
  // EntryLevel at 7, while one that ranks must overwrite it.
  form_->Entry.EntryRank = 99;
  form_->Entry.EntryLevel = 7;
  form_->RankCheck();
  EXPECT_EQ(form_->Entry.EntryRank, c.expectRow);
  EXPECT_EQ(form_->Entry.EntryLevel, c.expectRow == 99 ? 7 : c.level);
  // Works out the wanted table independently: insert the new line at its row, then drop the sixth.
  // With 3000 points and stage 16 at level 0, the new line takes row 2, the old 3000 and 2000 move
  // down and the 1000 falls out. The new name starts as glyph 0 followed by two blanks (28).
  std::vector<Row> expect(kDefaults, kDefaults + 5);
  if (c.expectRow != 99) {
    expect.insert(expect.begin() + c.expectRow, Row{c.score, 0, 28, 28, c.stage});
    expect.pop_back();
  }
  for (int l = 0; l < 4; ++l)
    for (int r = 0; r < 5; ++r)
      EXPECT_EQ(RowOf(*form_, l, r), l == c.level ? expect[r] : kDefaults[r]) << l << "/" << r;
}

// Score decides first and stage breaks a tie, and the newcomer has to be strictly better to pass a
// line. Against the default 3000 at stage 15, stage 16 goes above it into row 2, while stages 15
// and 14 go below into row 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, RankCheckTest,
    ::testing::Values(CheckCase{"BeatsRowZero", 1, 6000, 3, 0},
                      CheckCase{"BeatsOnlyRowFour", 2, 1001, 1, 4},
                      CheckCase{"EqualScoreHigherStageBeats", 0, 3000, 16, 2},
                      CheckCase{"EqualScoreEqualStageGoesBelow", 0, 3000, 15, 3},
                      CheckCase{"EqualScoreLowerStageGoesBelow", 3, 3000, 14, 3},
                      CheckCase{"EqualToTheLastRowIsNowhere", 1, 1000, 5, 99},
                      CheckCase{"BelowAll", 2, 0, 1, 99},
                      CheckCase{"ClearedEqualToTheBestGoesSecond", 3, 5000, 26, 1},
                      CheckCase{"ClearedAboveTheBest", 0, 5001, 26, 0},
                      CheckCase{"NegativeNeverRanks", 0, -1, 26, 99}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Name entry --------------------------------------------------------------

using Held = std::vector<VKey>;

struct NameCase {
  const char* name;
  std::array<int, 3> start;
  int entryChar;
  std::vector<Held> frames;  // keys held in each frame; a frame with none follows
  std::array<int, 3> expect;
  // Compared only while the scene is still 4, name entry; the cases that finish the name end in
  // scene 1, the title.
  int expectChar;
  int expectScene;
};

class NameEntry : public GameTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameEntry, ActionsEditTheNewRow) {
  const NameCase& c = GetParam();
  Boot();
  // The ending scenes draw the table of Round.Level, while EntryLevel and EntryRank name the line
  // under edit. Both levels have to agree, or the picture checked below would belong to another
  // table.
  form_->Round.Level = form_->Entry.EntryLevel = 2;
  form_->Entry.EntryRank = 3;
  for (int k = 0; k < 3; ++k) form_->Ranks.RankName[2][3][k] = c.start[k];
  form_->Entry.EntryChar = c.entryChar;
  form_->Scene = SceneId::NameEntry;
  form_->RankDraw();
  const size_t sounds = fake_->sounds.size();
  // Keys in one list go down together for a single frame. The release comes between frames, so the
  // same key in two lists running counts as held, and only an empty list gives the game a frame
  // without keys.
  for (const Held& keys : c.frames) {
    for (VKey k : keys) fake_->Hold(k);
    Frame();
    fake_->ReleaseAll();
  }
  Frame();
  EXPECT_EQ((std::array<int, 3>{form_->Ranks.RankName[2][3][0], form_->Ranks.RankName[2][3][1],
                                form_->Ranks.RankName[2][3][2]}),
            c.expect);
  EXPECT_EQ(form_->Scene, SceneId{c.expectScene});
  if (c.expectScene == 4) {
    EXPECT_EQ(form_->Entry.EntryChar, c.expectChar);
    for (int j = 0; j < 3; ++j) EXPECT_TRUE(IsGlyph(380 + 16 * j, 120 + 50 * 3, c.expect[j]));
  }
  EXPECT_EQ(fake_->sounds.size(), sounds) << "name entry is silent";
  for (int r = 0; r < 5; ++r)
    if (r != 3) {
      EXPECT_EQ(RowOf(*form_, 2, r), kDefaults[r]);
    }
}

const VKey R = VKey::Right, L = VKey::Left, Z = VKey::Z, X = VKey::X;

// Glyph numbers run from 0 to the end mark 29 and wrap both ways. Confirm copies the current glyph
// to the next position, or finishes at position 2; on the end mark it blanks from there on and
// finishes. AWholeName steps 0, 1, 2, copies the 2, steps it back to 1, copies that, steps up to 2
// and finishes as 2, 1, 2. The arrows win over confirm and back in the same frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameEntry,
    ::testing::Values(
        NameCase{"RightOnEndMarkWrapsToA", {29, 28, 28}, 0, {{R}}, {0, 28, 28}, 0, 4},
        NameCase{"LeftOnAWrapsToEndMark", {0, 28, 28}, 0, {{L}}, {29, 28, 28}, 0, 4},
        NameCase{"KeypadArrows",
                 {3, 28, 28},
                 0,
                 {{VKey::Numpad6}, {VKey::Numpad6}, {VKey::Numpad4}},
                 {4, 28, 28},
                 0,
                 4},
        NameCase{"ConfirmCopiesIntoTheNextPosition", {2, 28, 28}, 0, {{Z}}, {2, 2, 28}, 1, 4},
        NameCase{"EndMarkAtZeroBlanksAll", {29, 28, 28}, 0, {{Z}}, {28, 28, 28}, 0, 1},
        NameCase{"EndMarkAtOneKeepsTheFirst", {5, 29, 5}, 1, {{Z}}, {5, 28, 28}, 1, 1},
        NameCase{"ConfirmAtTwoKeepsAllThree", {5, 6, 7}, 2, {{Z}}, {5, 6, 7}, 2, 1},
        NameCase{
            "ConfirmAtTwoKeepsBlankAndExtraGlyphs", {26, 28, 27}, 2, {{Z}}, {26, 28, 27}, 2, 1},
        NameCase{"EndMarkAtTwoBlanksIt", {5, 6, 29}, 2, {{Z}}, {5, 6, 28}, 2, 1},
        NameCase{"BackAtZeroDoesNothing", {5, 28, 28}, 0, {{X}}, {5, 28, 28}, 0, 4},
        NameCase{"BackAtOneBlanksAndReturns", {5, 6, 28}, 1, {{X}}, {5, 28, 28}, 0, 4},
        // Return, the keypad's Enter and Space confirm, Escape steps back.
        NameCase{"ReturnConfirms", {2, 28, 28}, 0, {{VKey::Return}}, {2, 2, 28}, 1, 4},
        NameCase{"SpaceAndEnterConfirm",
                 {2, 28, 28},
                 0,
                 {{VKey::Space}, {}, {VKey::KeypadEnter}},
                 {2, 2, 2},
                 2,
                 4},
        NameCase{"EscapeStepsBack", {5, 6, 28}, 1, {{VKey::Escape}}, {5, 28, 28}, 0, 4},
        NameCase{"ReturnAndEscapeTogetherOnlyConfirm",
                 {2, 28, 28},
                 0,
                 {{VKey::Return, VKey::Escape}},
                 {2, 2, 28},
                 1,
                 4},
        NameCase{"RightAndConfirmTogetherOnlyRight", {2, 28, 28}, 0, {{R, Z}}, {3, 28, 28}, 0, 4},
        NameCase{"LeftAndBackTogetherOnlyLeft", {2, 6, 28}, 1, {{L, X}}, {2, 5, 28}, 1, 4},
        NameCase{"HeldRightMovesOnce", {2, 28, 28}, 0, {{R}, {R}, {R}, {R}}, {3, 28, 28}, 0, 4},
        NameCase{"AWholeName",
                 {0, 28, 28},
                 0,
                 {{R}, {}, {R}, {}, {Z}, {}, {L}, {}, {Z}, {}, {R}, {}, {Z}},
                 {2, 1, 2},
                 2,
                 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, FinishingANameHoldsTwoSecondsWipesAndKeepsTheLatchIntoTheTitle) {
  Boot();
  form_->Round.Level = form_->Entry.EntryLevel = 0;
  form_->Entry.EntryRank = 0;
  // At the last position one confirm finishes the name, so the hold, the wipe and the title all
  // happen inside the single Frame call below.
  form_->Entry.EntryChar = 2;
  form_->Scene = SceneId::NameEntry;
  form_->Menu.MenuPos = 0;
  std::vector<uint32_t> at;
  std::vector<Bitmap> shown;
  // Keeps the fake clock's time and a copy of the picture at each repaint, because by the time
  // Frame returns only the title is left to look at.
  fake_->onRepaint = [&](FakePlatform& f, const Bitmap& b) {
    at.push_back(f.now);
    shown.push_back(b);
  };
  fake_->Hold(VKey::Z);
  const uint32_t start = fake_->now;
  Frame();
  // The hook writes to local vectors, and shown.back() must stay the last picture of that one
  // frame, so it is taken off before more frames run.
  fake_->onRepaint = nullptr;
  EXPECT_EQ(form_->Scene, SceneId::TitleMenu);
  ASSERT_GE(at.size(), 2u);
  EXPECT_LE(at[0] - start, 1u) << "the finished name shows at once";
  EXPECT_GE(at[1] - at[0], 2000u) << "held before the wipe";
  EXPECT_EQ(shown.back().Pixels(), BackBuffer.Pixels()) << "then the title";
  // Z still held: the title does not start a round.
  Frames(3);
  EXPECT_EQ(form_->Scene, SceneId::TitleMenu);
  // The latch stays shut as long as Z is down and opens on the first frame without it. Otherwise
  // the keypress that ended the name would also pick the title's first item.
  EXPECT_EQ(form_->Menu.KeyLatch, 1);
  fake_->Release(VKey::Z);
  Frame();
  EXPECT_EQ(form_->Menu.KeyLatch, 0);
  EXPECT_EQ(form_->Scene, SceneId::TitleMenu);
}

// --- RankDraw ----------------------------------------------------------------

TEST_F(GameTest, RankDrawShowsDigitsGlyphsAndAllForACleared) {
  Boot();
  // The picture files must tell the cells apart for this test to mean much.
  ASSERT_FALSE(SameBlock(PartsSheet, 0, 360, PartsSheet, 16, 360, 16, 32));
  ASSERT_FALSE(SameBlock(PartsSheet, 0, 392, PartsSheet, 16 * 11, 392, 16, 32));
  const int scores[5] = {0, 123456, 999999, 7, 40};
  const int stages[5] = {26, 5, 0, 25, 99};
  for (int r = 0; r < 5; ++r) {
    form_->Ranks.RankScore[1][r] = scores[r];
    form_->Ranks.RankStage[1][r] = stages[r];
    // Spreads the names over both glyph rows of the sheet: row 0 gets 0, 11 and 22, row 4 gets 28,
    // 9 and 20.
    for (int k = 0; k < 3; ++k) form_->Ranks.RankName[1][r][k] = (r * 7 + k * 11) % 30;
  }
  form_->Scene = SceneId::RankView1;
  form_->RankDraw();
  EXPECT_TRUE(SameBlock(BackBuffer, 0, 0, PartsSheet, 360, 300 + 32, 64, 32)) << "level 1 label";
  EXPECT_TRUE(SameBlock(BackBuffer, 248, 80, PartsSheet, 160, 360, 80, 32));
  EXPECT_TRUE(SameBlock(BackBuffer, 372, 80, PartsSheet, 0, 552, 64, 32));
  EXPECT_TRUE(SameBlock(BackBuffer, 480, 80, PartsSheet, 320, 456, 80, 32));
  for (int r = 0; r < 5; ++r) {
    const int y = 120 + 50 * r;
    EXPECT_TRUE(SameBlock(BackBuffer, 150, y, PartsSheet, 48 * r, 456, 48, 32)) << r;
    const std::string digits = ZeroPad(std::to_string(scores[r]), 6);
    for (int j = 0; j < 6; ++j)
      EXPECT_TRUE(IsDigit(240 + 16 * j, y, digits[j] - '0')) << r << " " << j;
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(IsGlyph(380 + 16 * k, y, (r * 7 + k * 11) % 30));
    // Stage 26 is drawn as three letters from x = 496, other stages as two digits from x = 504, so
    // both are centred on 520. The 8 pixels to the left of the digits must then show the
    // background.
    if (stages[r] == 26) {
      EXPECT_TRUE(IsGlyph(496, y, 0));
      EXPECT_TRUE(IsGlyph(512, y, 11));
      EXPECT_TRUE(IsGlyph(528, y, 11));
    } else {
      EXPECT_TRUE(IsDigit(504, y, stages[r] / 10));
      EXPECT_TRUE(IsDigit(520, y, stages[r] % 10));
      EXPECT_TRUE(SameBlock(BackBuffer, 496, y, MenuBack, 496, y, 8, 32)) << "nothing left of it";
    }
  }
}

TEST_F(GameTest, RankDrawShowsThePlayedLevelInTheEndingScenes) {
  Boot();
  // The RankView scenes pick the level by scene number; these two have no level of their own and
  // take Round.Level.
  for (SceneId scene : {SceneId::NameEntry, SceneId::RankAfterRound}) {
    form_->Scene = scene;
    form_->Round.Level = 2;
    form_->Ranks.RankScore[2][0] = 314159;
    form_->RankDraw();
    EXPECT_TRUE(SameBlock(BackBuffer, 0, 0, PartsSheet, 360, 300 + 64, 64, 32));
    EXPECT_TRUE(IsDigit(240, 120, 3));
    EXPECT_TRUE(IsDigit(240 + 16 * 5, 120, 9));
  }
}

// --- The ranking view ----------------------------------------------------------

class RankView : public GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(RankView, WalksTheOpenLevelsAndReturnsToTheRankingItem) {
  const int extra = GetParam();
  Boot();
  form_->Options.ExtraOpen = extra;
  form_->TitleDraw();
  while (form_->Menu.MenuPos != 3 + extra) Press(VKey::Down);
  Press(VKey::Z);
  ASSERT_EQ(form_->Scene, SceneId::Options);
  for (int i = 0; i < 4; ++i) Press(VKey::Down);
  ASSERT_EQ(form_->Menu.MenuPos, 4);
  const size_t sounds = fake_->sounds.size();
  std::vector<int> scenes;
  // Stops when the options scene, 2, comes back. The limit of six presses makes a walk that does
  // not return fail in the comparison below instead of looping for ever.
  for (int i = 0; i < 6 && (scenes.empty() || scenes.back() != 2); ++i) {
    Press(VKey::Z);
    scenes.push_back(static_cast<int>(form_->Scene));
    // The frame presented the level's table.
    if (scenes.back() >= 10) {
      EXPECT_TRUE(
          SameBlock(fake_->shown, 0, 0, PartsSheet, 360, 300 + 32 * (scenes.back() - 10), 64, 32));
    }
  }
  std::vector<int> expect{10, 11, 12};
  if (extra == 1) expect.push_back(13);
  expect.push_back(2);
  EXPECT_EQ(scenes, expect);
  EXPECT_EQ(form_->Scene, SceneId::Options);
  EXPECT_EQ(form_->Menu.MenuPos, 4);
  EXPECT_TRUE(SameBlock(fake_->shown, 242, 125 + 50 * 4, BackBuffer, 242, 125 + 50 * 4, 80, 32));
  EXPECT_EQ(fake_->sounds.size(), sounds) << "the view is silent";
}

INSTANTIATE_TEST_SUITE_P(ExtraOpen, RankView, ::testing::Values(0, 1), [](const auto& info) {
  return std::string(info.param ? "FourthLevelOpen" : "FourthLevelClosed");
});

}  // namespace
}  // namespace tilkana::testing
