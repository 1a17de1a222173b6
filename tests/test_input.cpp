// SPDX-License-Identifier: MIT
// The key latch, the keyboard and joystick sources, and calibration.
#include <set>

#include "game_fixture.h"

namespace tilkana::testing {
namespace {

using Keys = std::set<VKey>;
const VKey U = VKey::Up, D = VKey::Down, Z = VKey::Z, X = VKey::X;

// One run on the title: the cursor's start, the keys of each frame, and the cursor and scene
// expected at the end.
struct LatchCase {
  const char* name;
  int startPos;
  // Each set is the whole keyboard for that frame. An empty one is a frame with every key
  // released.
  std::vector<Keys> frames;  // what is held in each frame
  int menuPos;
  int scene;
};

class Latch : public GameTest, public ::testing::WithParamInterface<LatchCase> {};

TEST_P(Latch, EveryPressActsOnce) {
  Boot();
  form_->Menu.MenuPos = GetParam().startPos;
  for (const Keys& k : GetParam().frames) {
    // Assigned, not added to: a key missing from the new set is released by this.
    fake_->held = k;
    Frame();
  }
  EXPECT_EQ(form_->Menu.MenuPos, GetParam().menuPos);
  EXPECT_EQ(form_->Scene, SceneId{GetParam().scene});
  // Catches a confirm that carries over into the options and toggles the setting there.
  EXPECT_EQ(form_->Options.FullScreen, 0);
}

// A new press counts only after a frame with no key the title reads. In
// UpAndConfirmTogetherDoUpOnly, Up wraps 0 to 4 and the Z still held never confirms item 4. In
// UpAddedToAHeldDownDoesNothing, Down moves to 1 and Up stays without effect even after Down is
// let go.
INSTANTIATE_TEST_SUITE_P(
    Title, Latch,
    ::testing::Values(
        LatchCase{"HeldDownMovesOnce", 0, {{D}, {D}, {D}, {D}}, 1, 1},
        LatchCase{"ReleaseForOneFrameThenPressAgain", 0, {{D}, {D}, {}, {D}}, 2, 1},
        LatchCase{"UpAndConfirmTogetherDoUpOnly", 0, {{U, Z}, {Z}, {Z}}, 4, 1},
        LatchCase{"UpAddedToAHeldDownDoesNothing", 0, {{D}, {D, U}, {U}, {U}}, 1, 1},
        LatchCase{"KeypadKeysCountAsArrows", 0, {{VKey::Numpad2}, {}, {VKey::Numpad8}, {},
                                                 {VKey::Numpad8}}, 4, 1},
        LatchCase{"KeysOutsideTheRowAreNotRead", 0, {{X}, {VKey::Left, D}}, 1, 1},
        LatchCase{"EscapeIsNoKeyOfTheTitle", 0, {{VKey::Escape}, {VKey::Escape, D}}, 1, 1},
        LatchCase{"ReturnConfirmsAsZDoes", 3, {{VKey::Return}}, 0, 2},
        LatchCase{"SpaceConfirmsAsZDoes", 3, {{VKey::Space}}, 0, 2},
        LatchCase{"KeypadEnterConfirmsAsZDoes", 3, {{VKey::KeypadEnter}}, 0, 2},
        LatchCase{"ZHeldWhileReturnGoesDownActsOnce", 3, {{Z}, {Z, VKey::Return}, {VKey::Return}},
                  0, 2},
        LatchCase{"ConfirmOnOptionsHeldIntoOptionsDoesNotToggle", 3, {{Z}, {Z}, {Z}}, 0, 2},
        LatchCase{"DownWrapsFromExitToLevelZero", 4, {{D}}, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, TheJoystickReplacesTheKeyboardOnlyWhenPresentAndChosen) {
  fake_->joystickPresent = true;
  fake_->joyCaps = {0, 100, 0, 100};
  Boot();
  // An axis of 0 to 100 gets limits at 33 and 67, and the stick is centred anywhere between them,
  // limits included.
  EXPECT_EQ(form_->Joy.JoyXLow, 33u);
  EXPECT_EQ(form_->Joy.JoyXHigh, 67u);
  EXPECT_EQ(form_->Joy.JoyYLow, 33u);
  EXPECT_EQ(form_->Joy.JoyYHigh, 67u);

  // Keyboard while the option is off, the stick ignored.
  fake_->joy = {50, 90, 0};
  Press(D);
  EXPECT_EQ(form_->Menu.MenuPos, 1);

  form_->Options.UseJoystick = 1;
  fake_->joy = {50, 50, 0};
  Press(D);
  EXPECT_EQ(form_->Menu.MenuPos, 1) << "the keyboard is not read while the joystick is in use";
  struct {
    uint32_t y;
    int delta;
  } const positions[] = {{33, 0}, {67, 0}, {32, -1}, {68, +1}};
  // The cursor starts at 1 and goes 1, 1, 0, 1, so no step wraps. The centred frame after each
  // position frees the latch for the next one.
  for (const auto& p : positions) {
    const int before = form_->Menu.MenuPos;
    fake_->joy = {50, p.y, 0};
    Frame();
    fake_->joy = {50, 50, 0};
    Frame();
    EXPECT_EQ(form_->Menu.MenuPos, before + p.delta) << "y " << p.y;
  }
  fake_->joy = {0, 50, JOY_BUTTON2};  // X axis and button 2 mean nothing here
  Frames(2);
  EXPECT_EQ(form_->Scene, SceneId::TitleMenu);

  // An unreadable stick reads nothing and clears the latch.
  fake_->joy = {50, 90, 0};
  // Leaves the latch set by a stick held down, so the 0 found below can only come from the failed
  // read.
  Frame();
  fake_->joystickReadFails = true;
  Frame();
  EXPECT_EQ(form_->Menu.KeyLatch, 0);
}

TEST_F(GameTest, WithoutAJoystickTheOptionLeavesTheKeyboardInUse) {
  Boot();
  EXPECT_EQ(form_->Joy.JoyPresent, 0);
  form_->Options.UseJoystick = 1;
  // A centred stick moves nothing, so the cursor reaching 1 shows that the keyboard was read.
  fake_->joy = {50, 50, 0};
  Press(D);
  EXPECT_EQ(form_->Menu.MenuPos, 1);
}

}  // namespace
}  // namespace tilkana::testing
