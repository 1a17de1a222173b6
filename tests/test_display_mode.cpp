// SPDX-License-Identifier: MIT
// Switching the display to 640×480 and back, and the two window layouts.
#include <gtest/gtest.h>

#include "display/display_mode.h"
#include "game/form.h"
#include "platform/fake/fake_platform.h"

namespace tilkana {
namespace {

using Log = std::vector<std::string>;

// Tests compare this with the fake's whole layout log, so a missing, extra or reordered step fails
// them.
const Log kCovering640 = {"border none", "stay on top", "position 0,0", "outer 640x480"};

class DisplayMode : public ::testing::Test {
 protected:
  // The saved size is global and outlives a test. Each test starts from 111x222, which matches
  // none of the screens used here, so an unwanted save shows up.
  void SetUp() override {
    SavedScreenWidth = 111;
    SavedScreenHeight = 222;
  }
  // Must stay declared before the form, which is built from it and destroyed before it.
  FakePlatform fake_{"/tmp/tilkana-display/"};
  TForm1 form_{fake_.Get()};
};

TEST_F(DisplayMode, AlreadyAtTheSizeNeedsNoChangeAndKeepsTheSavedSize) {
  fake_.screen = fake_.desktop = {640, 480};
  EXPECT_TRUE(SetDisplayMode(fake_, 640, 480));
  EXPECT_TRUE(fake_.displayLog.empty());
  EXPECT_EQ(SavedScreenWidth, 111);
  EXPECT_EQ(SavedScreenHeight, 222);
  // The log is cleared on each pass because the comparison is with the complete list.
  for (uint8_t full : {1, 0}) {
    // Whether or not full screen was chosen, a 640 wide screen is covered.
    fake_.layoutLog.clear();
    form_.Options.FullScreen = full;
    form_.ScreenChange(640, 480);
    EXPECT_EQ(fake_.layoutLog, kCovering640) << int(full);
  }
  EXPECT_TRUE(fake_.displayLog.empty());
}

// The depth in the request comes from the display: 16 bits gives 640x480x16, where the 32-bit
// screen of the next test gives x32.
TEST_F(DisplayMode, TheRequestKeepsTheDepth) {
  fake_.bitsPerPixel = 16;
  EXPECT_TRUE(SetDisplayMode(fake_, 640, 480));
  EXPECT_EQ(fake_.displayLog, Log{"full screen 640x480x16"});
  EXPECT_EQ(SavedScreenWidth, 1024);
  EXPECT_EQ(SavedScreenHeight, 768);
  EXPECT_EQ(ColorDepth(fake_), 16);
}

// The size is saved even when the change is refused, and each attempt overwrites the last: first
// 1024, then 800x600 once the screen differs.
TEST_F(DisplayMode, AFailedAttemptStillSavesTheSize) {
  fake_.refuseChange = true;
  EXPECT_FALSE(SetDisplayMode(fake_, 640, 480));
  EXPECT_EQ(fake_.displayLog, Log{"full screen 640x480x32"});
  EXPECT_EQ(SavedScreenWidth, 1024);
  fake_.screen = {800, 600};
  EXPECT_FALSE(SetDisplayMode(fake_, 640, 480));
  EXPECT_EQ(SavedScreenWidth, 800);
  EXPECT_EQ(SavedScreenHeight, 600);
}

// A refusal falls back to the bordered layout without clearing the player's choice. The 646x505
// outer window on 1024x768 lands at (1024-646)/2 = 189 and (768-505)/2 = 131, the half dropped.
TEST_F(DisplayMode, ARefusedChangeLeavesACentredWindowAndTheOption) {
  fake_.refuseChange = true;
  form_.Options.FullScreen = 1;
  form_.ScreenChange(640, 480);
  EXPECT_EQ(form_.Options.FullScreen, 1);
  EXPECT_EQ(fake_.layoutLog,
            (Log{"border single", "normal", "client 640x480", "position 189,131"}));
  EXPECT_EQ(fake_.client.width, 640);
  EXPECT_EQ(fake_.client.height, 480);
}

TEST_F(DisplayMode, WithoutTheOptionAWideScreenIsNotSwitched) {
  form_.Options.FullScreen = 0;
  form_.ScreenChange(640, 480);
  EXPECT_TRUE(fake_.displayLog.empty());
  EXPECT_TRUE(fake_.bordered);
}

// The layout follows the width the screen really has, not the option: after the failed restore it
// is still 640 wide, so it stays covered. The second return reaches 1024 again, so the failure
// must not lose the saved size.
TEST_F(DisplayMode, ARestoreThatFailsKeepsCoveringTheNarrowScreen) {
  form_.Options.FullScreen = 1;
  form_.ScreenChange(640, 480);
  ASSERT_EQ(fake_.screen.width, 640);
  fake_.restoreFails = true;
  fake_.layoutLog.clear();
  form_.Options.FullScreen = 0;
  form_.ScreenReturn();
  EXPECT_EQ(fake_.displayLog.back(), "restore");
  EXPECT_EQ(fake_.layoutLog, kCovering640);
  fake_.restoreFails = false;
  fake_.layoutLog.clear();
  form_.ScreenReturn();
  EXPECT_EQ(fake_.screen.width, 1024);
  EXPECT_EQ(fake_.layoutLog,
            (Log{"border single", "normal", "client 640x480", "position 189,131"}));
}

// Restoring compares the saved size with the current one, and equal sizes succeed without a
// request.
TEST_F(DisplayMode, ARestoreNotNeededAsksNothing) {
  SavedScreenWidth = 1024;
  SavedScreenHeight = 768;
  EXPECT_TRUE(RestoreDisplayMode(fake_));
  form_.ScreenReturn();
  EXPECT_TRUE(fake_.displayLog.empty());
  EXPECT_TRUE(fake_.bordered);
  // Same width, other height: the system is asked.
  SavedScreenHeight = 700;
  EXPECT_TRUE(RestoreDisplayMode(fake_));
  EXPECT_EQ(fake_.displayLog, Log{"restore"});
}

// Without a 640×480 mode the desktop keeps its size and is covered: the
// covering layout takes the whole desktop, and going back must leave full
// screen although the screen already has the size it had.
TEST_F(DisplayMode, WithoutTheModeTheDesktopIsCoveredAndLeftAgain) {
  fake_.hasGameMode = false;
  form_.Options.FullScreen = 1;
  form_.ScreenChange(640, 480);
  EXPECT_EQ(fake_.fullScreen, FullScreenWay::Covering);
  EXPECT_EQ(fake_.screen, (Size{1024, 768}));
  EXPECT_TRUE(ShowsGameFullSize(fake_));
  EXPECT_EQ(fake_.layoutLog,
            (Log{"border none", "stay on top", "position 0,0", "outer 1024x768"}));
  // Asked again while covering: nothing to do.
  fake_.displayLog.clear();
  // The screen is still 1024 wide, so its size alone would call for another request; the covering
  // state has to answer this one.
  EXPECT_TRUE(SetDisplayMode(fake_, 640, 480));
  EXPECT_TRUE(fake_.displayLog.empty());

  fake_.layoutLog.clear();
  form_.Options.FullScreen = 0;
  form_.ScreenReturn();
  EXPECT_EQ(fake_.displayLog, Log{"restore"});
  EXPECT_EQ(fake_.fullScreen, FullScreenWay::None);
  EXPECT_FALSE(ShowsGameFullSize(fake_));
  EXPECT_EQ(fake_.layoutLog,
            (Log{"border single", "normal", "client 640x480", "position 189,131"}));
}

// A screen size and the window's expected top left corner on it.
struct CentreCase {
  int screenW, screenH;
  int left, top;
};

class Centring : public DisplayMode, public ::testing::WithParamInterface<CentreCase> {};

// On 641x500 the differences are both -5, and -5/2 gives -2; rounding down, as a right shift does,
// would give -3. The window then starts slightly off the screen.
TEST_P(Centring, HalvesTowardZero) {
  const CentreCase& c = GetParam();
  fake_.screen = fake_.desktop = {c.screenW, c.screenH};
  form_.ScreenChange(640, 480);
  EXPECT_EQ(fake_.left, c.left);
  EXPECT_EQ(fake_.top, c.top);
}

// The outer window is 646×505.
INSTANTIATE_TEST_SUITE_P(Cases, Centring,
                         ::testing::Values(CentreCase{646 + 379, 505 + 379, 189, 189},
                                           CentreCase{646 - 5, 505 - 5, -2, -2},
                                           CentreCase{646, 505, 0, 0},
                                           CentreCase{1920, 1080, 637, 287}),
                         [](const auto& info) {
                           // GoogleTest needs unique names of letters, digits and underscores, so
                           // the size is joined by a plain x, as in Screen1920x1080.
                           return "Screen" + std::to_string(info.param.screenW) + "x" +
                                  std::to_string(info.param.screenH);
                         });

}  // namespace
}  // namespace tilkana
