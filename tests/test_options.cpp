// SPDX-License-Identifier: MIT
// The options screen: its items, its cursor, and the screen mode switch.
#include "game_fixture.h"
#include "gfx/bitmaps.h"

namespace tilkana::testing {
namespace {

// The helpers work through key presses, so every test that calls OpenOptions() reaches the screen
// as a player does. A failed ASSERT in OpenOptions() ends only that helper, and the calling test
// runs on.
class Options : public GameTest {
 protected:
  void OpenOptions() {
    Boot();
    while (form_->Menu.MenuPos != 3) Press(VKey::Down);
    Press(VKey::Z);
    ASSERT_EQ(form_->Scene, SceneId::Options);
    ASSERT_EQ(form_->Menu.MenuPos, 0);
  }
  // Presses Down until the cursor arrives, so an item above the cursor is reached by wrapping past
  // 5 to 0. An item outside 0 to 5 would never be reached and the loop would not end. Each press
  // also plays an effect, so tests that count sounds take their count after the move.
  void MoveTo(int item) {
    while (form_->Menu.MenuPos != item) Press(VKey::Down);
  }
};

// The order must follow the menu: 1 + field is the item's cursor position, so kJoystick (2) is
// item 3.
enum Field { kMusic, kSound, kJoystick };

struct ItemCase {
  const char* name;
  Field field;
  // Besides being the expected value, "to" picks the expected picture in the parts sheet.
  int from, to;
};

class OptionItem : public Options, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(OptionItem, ConfirmStepsTheValueSilentlyAndShowsIt) {
  const ItemCase& c = GetParam();
  OpenOptions();
  MoveTo(1 + c.field);
  // The start value is written straight into the options, which draws nothing, so the picture
  // checked below has to come from the key press.
  switch (c.field) {
    case kMusic:
      form_->Options.MusicMode = c.from;
      break;
    case kSound:
      form_->Options.SoundOn = static_cast<uint8_t>(c.from);
      break;
    case kJoystick:
      form_->Options.UseJoystick = static_cast<uint8_t>(c.from);
      break;
  }
  const size_t sounds = fake_->sounds.size();
  Press(VKey::Z);
  const int now = c.field == kMusic   ? form_->Options.MusicMode
                  : c.field == kSound ? form_->Options.SoundOn
                                      : form_->Options.UseJoystick;
  EXPECT_EQ(now, c.to);
  EXPECT_EQ(fake_->sounds.size(), sounds) << "no effect on Confirm";
  EXPECT_EQ(form_->Scene, SceneId::Options);
  EXPECT_EQ(form_->Menu.MenuPos, 1 + c.field);
  // The new value's picture is on screen.
  const Bitmap& shown = fake_->shown;
  // The value rows are 50 pixels apart, from 175 for item 1 to 275 for item 3. The source column
  // grows with the value: music 2 is taken from x = 64, sound on from 96 + 45 = 141.
  switch (c.field) {
    case kMusic:
      EXPECT_TRUE(SameBlock(shown, 340, 175, PartsSheet, 32 * c.to, 520, 32, 32));
      break;
    case kSound:
      EXPECT_TRUE(SameBlock(shown, 340, 225, PartsSheet, 96 + 45 * c.to, 520, 48, 32));
      break;
    case kJoystick:
      EXPECT_TRUE(SameBlock(shown, 340, 275, PartsSheet, 192 + 45 * c.to, 520, 48, 32));
      break;
  }
}

// Music cycles through three values, the other two toggle. The damaged cases hold that a stored
// byte other than 0 or 1 becomes 1: a plain logical not would turn 7 into 0 and fail.
INSTANTIATE_TEST_SUITE_P(Cases, OptionItem,
                         ::testing::Values(ItemCase{"MusicOffToFirst", kMusic, 0, 1},
                                           ItemCase{"MusicFirstToSecond", kMusic, 1, 2},
                                           ItemCase{"MusicSecondToOff", kMusic, 2, 0},
                                           ItemCase{"SoundOnToOff", kSound, 1, 0},
                                           ItemCase{"SoundOffToOn", kSound, 0, 1},
                                           ItemCase{"SoundDamagedToOn", kSound, 7, 1},
                                           ItemCase{"JoystickOffToOn", kJoystick, 0, 1},
                                           ItemCase{"JoystickOnToOff", kJoystick, 1, 0},
                                           ItemCase{"JoystickDamagedToOn", kJoystick, 200, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Options, TheCursorWrapsBothWaysWithItsEffects) {
  OpenOptions();
  const size_t sounds = fake_->sounds.size();
  Press(VKey::Up);
  EXPECT_EQ(form_->Menu.MenuPos, 5);
  Press(VKey::Down);
  EXPECT_EQ(form_->Menu.MenuPos, 0);
  // This has to be an ASSERT, as the lines below index the two new entries and would read past the
  // end if one were missing.
  ASSERT_EQ(fake_->sounds.size(), sounds + 2);
  EXPECT_FALSE(fake_->sounds[sounds].async) << "Up waits for its effect";
  EXPECT_TRUE(fake_->sounds[sounds + 1].async);
  EXPECT_EQ(fake_->sounds[sounds].path, dir_->str() + "snd/00.wav");
  EXPECT_TRUE(SameBlock(fake_->shown, 242, 125, BackBuffer, 242, 125, 80, 32));
}

TEST_F(Options, BackGoesToTheTitleAndReopeningStartsOnScreenMode) {
  OpenOptions();
  // From item 0, one Up wraps to the last item, which leads back to the title.
  Press(VKey::Up);
  ASSERT_EQ(form_->Menu.MenuPos, 5);
  const size_t sounds = fake_->sounds.size();
  Press(VKey::Z);
  EXPECT_EQ(form_->Scene, SceneId::TitleMenu);
  EXPECT_EQ(form_->Menu.MenuPos, 0);
  EXPECT_EQ(fake_->sounds.size(), sounds);
  // Item 3 of the title menu is the one that opens the options, as in OpenOptions().
  MoveTo(3);
  Press(VKey::Z);
  EXPECT_EQ(form_->Scene, SceneId::Options);
  EXPECT_EQ(form_->Menu.MenuPos, 0);
}

TEST_F(Options, TheRankingItemOpensTheViewWithTheCursorKept) {
  OpenOptions();
  MoveTo(4);
  Press(VKey::Z);
  EXPECT_EQ(form_->Scene, SceneId::RankView0);
  // Unlike the way back to the title, this change of scene must not reset the cursor to 0.
  EXPECT_EQ(form_->Menu.MenuPos, 4);
  EXPECT_TRUE(SameBlock(fake_->shown, 0, 0, PartsSheet, 360, 300, 64, 32)) << "level 0's table";
}

TEST_F(Options, ScreenModeSwitchesTheDisplayAndBack) {
  OpenOptions();
  // Only the layout log is emptied here. The display log is left as it is, so the check below also
  // shows that nothing switched the display before this press.
  fake_->layoutLog.clear();
  Press(VKey::Z);
  EXPECT_EQ(form_->Options.FullScreen, 1);
  EXPECT_EQ(fake_->displayLog, (std::vector<std::string>{"full screen 640x480x32"}));
  // The whole list is compared, so an extra, missing or reordered step fails.
  EXPECT_EQ(fake_->layoutLog, (std::vector<std::string>{"border none", "stay on top",
                                                        "position 0,0", "outer 640x480"}));
  EXPECT_TRUE(SameBlock(fake_->shown, 340, 125, PartsSheet, 320, 520, 96, 32));
  fake_->layoutLog.clear();
  fake_->displayLog.clear();
  Press(VKey::Z);
  EXPECT_EQ(form_->Options.FullScreen, 0);
  // The position is worked out from the outer size, 646 by 505, not the 640 by 480 client area:
  // 378 / 2 = 189, and 263 / 2 = 131 with the half dropped.
  EXPECT_EQ(fake_->displayLog, (std::vector<std::string>{"restore"}));
  // 1024 − 646 and 768 − 505, halved.
  EXPECT_EQ(fake_->layoutLog, (std::vector<std::string>{"border single", "normal", "client 640x480",
                                                        "position 189,131"}));
  EXPECT_TRUE(SameBlock(fake_->shown, 340, 125, PartsSheet, 320, 488, 96, 32));
}

TEST_F(Options, ARefusedSwitchShowsFullScreenInACentredWindow) {
  OpenOptions();
  // The fake now turns down the display change. The option and its picture still say full screen,
  // while the window gets the same border, size and place as in window mode.
  fake_->refuseChange = true;
  fake_->layoutLog.clear();
  Press(VKey::Z);
  EXPECT_EQ(form_->Options.FullScreen, 1);
  EXPECT_EQ(fake_->layoutLog, (std::vector<std::string>{"border single", "normal", "client 640x480",
                                                        "position 189,131"}));
  EXPECT_TRUE(SameBlock(fake_->shown, 340, 125, PartsSheet, 320, 520, 96, 32));
  // The next press steps the option from its stored 1, so it returns to 0 although the display
  // never changed.
  Press(VKey::Z);
  EXPECT_EQ(form_->Options.FullScreen, 0);
}

// Built on GameTest because the save file has to be in place before Boot() reads it, and
// OpenOptions() would boot first.
TEST_F(GameTest, ASavedFullScreenSwitchesAtStart) {
  std::vector<uint8_t> bytes(165, 0);
  bytes[0] = 1;
  WriteBytes(Data("data.ktn"), bytes);
  Boot();
  EXPECT_EQ(fake_->screen.width, 640);
  EXPECT_FALSE(fake_->bordered);
  EXPECT_TRUE(fake_->stayOnTop);
}

}  // namespace
}  // namespace tilkana::testing
