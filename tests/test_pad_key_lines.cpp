// SPDX-License-Identifier: MIT
// The key lines name what the player holds: with a game controller in use,
// its D-pad and south and east buttons on every screen; with the keyboard,
// or a controller chosen but none there, the keyboard's keys as before.
#include <algorithm>

#include "base/key_names.h"
#include "base/sheet_layout.h"
#include "game_fixture.h"
#include "gfx/bitmaps.h"
#include "platform/sdl/image_file.h"
#include "review/review_layout.h"

namespace tilkana::testing {
namespace {

using layout::Box;

enum class Hands { Keyboard, Controller, ChosenButNoneThere };

// Where a screen shows one of its key lines, and the strip for each hands.
struct Spot {
  int x, y;
  Box keyboard, controller;
  bool keyboardOnPicture = false;  // the title: its keyboard keys are the picture's own
};

struct ScreenCase {
  const char* name;
  SceneId scene;
  std::vector<Spot> spots;
};

// The title's keyboard keys, either side of its menu plate.
constexpr Box TitleKeys(int side) {
  return {layout::TitleKeysX(side), layout::kTitleKeysY, 200, 21};
}
constexpr Spot TitleSpot(int side) {
  return {TitleKeys(side).x, TitleKeys(side).y, TitleKeys(side), layout::TitlePadKeys(side), true};
}
constexpr Spot StripSpot(Box keyboard, Box controller) {
  return {layout::kKeysX, layout::kKeysY, keyboard, controller};
}

const ScreenCase kScreens[] = {
    {"Title", SceneId::TitleMenu, {TitleSpot(0), TitleSpot(1)}},
    {"Options", SceneId::Options, {StripSpot(layout::kOptionKeys, layout::kOptionPadKeys)}},
    {"RankingView", SceneId::RankView0, {StripSpot(layout::kNextKeys, layout::kNextPadKeys)}},
    {"NameEntry", SceneId::NameEntry, {StripSpot(layout::kNameKeys, layout::kNamePadKeys)}},
    {"Play", SceneId::Play, {StripSpot(layout::kChooseKeys, layout::kChoosePadKeys)}},
};

class PadKeyLines : public GameTest {
 protected:
  // Boots with a controller attached (or not) and the option set as given.
  void BootWith(Hands hands) {
    fake_->joystickPresent = hands != Hands::ChosenButNoneThere;
    fake_->joyCaps = {0, 100, 0, 100};
    fake_->joy = {50, 50, 0};
    Boot();
    form_->Options.UseJoystick = hands == Hands::Keyboard ? 0 : 1;
  }
  // Button 1, or the stick pushed to (x, y), held for a frame, then let go for one.
  void PressButton(uint32_t x = 50, uint32_t y = 50, uint32_t buttons = JOY_BUTTON1) {
    fake_->joy = {x, y, buttons};
    Frame();
    fake_->joy = {50, 50, 0};
    Frame();
  }
  // Brings the screen up with the hands the player holds.
  void Show(SceneId scene, Hands hands) {
    switch (scene) {
      case SceneId::TitleMenu:
        form_->TitleDraw();
        break;
      case SceneId::Options:
        form_->Scene = scene;
        form_->OptionDraw();
        break;
      case SceneId::RankView0:
        form_->Scene = scene;
        form_->RankDraw();
        break;
      case SceneId::NameEntry:
        form_->Round.Level = form_->Entry.EntryLevel = 0;
        form_->Entry.EntryRank = 4;
        form_->Entry.EntryChar = 0;
        form_->Scene = scene;
        form_->RankDraw();
        break;
      default:
        // A round started from the title by whatever is in the player's hands.
        if (hands == Hands::Controller)
          PressButton();
        else
          StartLevel(0);
        ASSERT_EQ(form_->Scene, SceneId::Play);
        break;
    }
  }
  // Whether `shown` holds the strip at the spot.
  static bool Holds(const Bitmap& shown, const Spot& s, Box strip, const Bitmap& from) {
    return SameBlock(shown, s.x, s.y, from, strip.x, strip.y, strip.w, strip.h);
  }
};

struct KeyLineCase {
  const ScreenCase* screen;
  Hands hands;
};

void PrintTo(const KeyLineCase& c, std::ostream* os) { *os << c.screen->name; }

class EachScreen : public PadKeyLines, public ::testing::WithParamInterface<KeyLineCase> {};

TEST_P(EachScreen, NamesTheKeysOfTheHandsInUse) {
  const KeyLineCase& c = GetParam();
  BootWith(c.hands);
  Show(c.screen->scene, c.hands);
  // The play screen keeps its keys on its base; the others compose in the back buffer.
  const Bitmap& shown = c.screen->scene == SceneId::Play ? PlayBase : BackBuffer;
  const bool pad = c.hands == Hands::Controller;
  for (const Spot& s : c.screen->spots) {
    const Bitmap& keyboardFrom = s.keyboardOnPicture ? *TitleImage : PartsSheet;
    SCOPED_TRACE(s.x);
    EXPECT_EQ(Holds(shown, s, s.keyboard, keyboardFrom), !pad);
    EXPECT_EQ(Holds(shown, s, s.controller, PartsSheet), pad);
  }
  if (c.screen->scene == SceneId::Play) {
    const Spot& s = c.screen->spots[0];
    EXPECT_EQ(Holds(fake_->shown, s, s.controller, PartsSheet), pad) << "every frame shows it";
  }
}

std::vector<KeyLineCase> AllCases() {
  std::vector<KeyLineCase> out;
  for (const ScreenCase& s : kScreens)
    for (Hands h : {Hands::Keyboard, Hands::Controller, Hands::ChosenButNoneThere})
      out.push_back({&s, h});
  return out;
}

const char* NameOf(Hands h) {
  switch (h) {
    case Hands::Keyboard:
      return "Keyboard";
    case Hands::Controller:
      return "Controller";
    case Hands::ChosenButNoneThere:
      break;
  }
  return "ChosenButNoneThere";
}

INSTANTIATE_TEST_SUITE_P(Cases, EachScreen, ::testing::ValuesIn(AllCases()), [](const auto& i) {
  return std::string(i.param.screen->name) + "_" + NameOf(i.param.hands);
});

TEST_F(PadKeyLines, SwitchingTheControllerOnTheOptionsScreenChangesTheKeysAtOnce) {
  BootWith(Hands::Keyboard);
  form_->Menu.MenuPos = 3;
  Press(VKey::Z);
  ASSERT_EQ(form_->Scene, SceneId::Options);
  for (int i = 0; i < 3; ++i) Press(VKey::Down);
  const Spot s{layout::kKeysX, layout::kKeysY, layout::kOptionKeys, layout::kOptionPadKeys};
  EXPECT_TRUE(Holds(fake_->shown, s, s.keyboard, PartsSheet));
  // Z chooses the controller: the frame that shows ON names its buttons.
  Press(VKey::Z);
  ASSERT_EQ(form_->Options.UseJoystick, 1);
  EXPECT_TRUE(Holds(fake_->shown, s, s.controller, PartsSheet));
  // The south button gives the keyboard back, and its keys return with it.
  PressButton();
  ASSERT_EQ(form_->Options.UseJoystick, 0);
  EXPECT_TRUE(Holds(fake_->shown, s, s.keyboard, PartsSheet));
  // Chosen again and left with the D-pad and the button: the title names
  // them over the picture's own keys.
  Press(VKey::Z);
  for (int i = 0; i < 2; ++i) PressButton(50, 90, 0);
  PressButton();
  ASSERT_EQ(form_->Scene, SceneId::TitleMenu);
  for (int side = 0; side < 2; ++side) {
    const Box pad = layout::TitlePadKeys(side);
    EXPECT_TRUE(SameBlock(fake_->shown, layout::TitleKeysX(side), layout::kTitleKeysY, PartsSheet,
                          pad.x, pad.y, pad.w, pad.h))
        << side;
  }
}

TEST_F(PadKeyLines, ASheetWithoutTheControllerStripsShowsNoneOfThem) {
  BootWith(Hands::Controller);
  // A sheet of the keyboard's lines only, as an older one may be.
  Bitmap older(layout::kPartsW, layout::kPartsWithKeysH);
  BitBlt(older, 0, 0, older.Width(), older.Height(), PartsSheet, 0, 0);
  PartsSheet = std::move(older);
  const auto background = [](Box b) {
    return SameBlock(BackBuffer, layout::kKeysX, layout::kKeysY, MenuBack, layout::kKeysX,
                     layout::kKeysY, b.w, b.h);
  };
  form_->Scene = SceneId::Options;
  form_->OptionDraw();
  EXPECT_TRUE(background(layout::kOptionKeys));
  form_->Scene = SceneId::RankView0;
  form_->RankDraw();
  EXPECT_TRUE(background(layout::kNextKeys));
  // The title keeps its picture's own keys, below the menu.
  form_->TitleDraw();
  EXPECT_TRUE(SameBlock(BackBuffer, 0, 456, *TitleImage, 0, 456, 640, 24));
}

class ReviewKeys : public PadKeyLines, public ::testing::WithParamInterface<Hands> {};

TEST_P(ReviewKeys, TheReviewPutsTheButtonsIntoItsKeyLine) {
  // Where the review's footer shows the button's picture, if anywhere.
  const auto findButton = [](const Bitmap& shown, layout::PadButton b) {
    const Box p = layout::PadButtonPicture(b);
    const int y = review_layout::kFooterY + 1 + (480 - review_layout::kFooterY - 1 - p.h) / 2;
    for (int x = 0; x + p.w <= 640; ++x)
      if (SameBlock(shown, x, y, PartsSheet, p.x, p.y, p.w, p.h)) return x;
    return -1;
  };
  const Hands hands = GetParam();
  BootWith(hands);
  form_->ReviewOpen();
  Frame();
  {
    const int pad = findButton(fake_->shown, layout::PadButton::Pad),
              south = findButton(fake_->shown, layout::PadButton::South),
              east = findButton(fake_->shown, layout::PadButton::East);
    if (hands == Hands::Keyboard) {
      EXPECT_EQ(pad, -1);
      EXPECT_EQ(south, -1);
      EXPECT_EQ(east, -1);
    } else {
      // In the line's order: the D-pad chooses, south or east leaves.
      EXPECT_GT(pad, 0);
      EXPECT_GT(south, pad);
      EXPECT_GT(east, south);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Hands, ReviewKeys, ::testing::Values(Hands::Keyboard, Hands::Controller),
                         [](const auto& i) { return std::string(NameOf(i.param)); });

TEST(KeyNames, FillKeyLineNamesTheKeysOfTheHands) {
  using layout::PadButton;
  using layout::PadButtonPicture;
  const std::string_view line = "{move} えらぶ · {confirm}/{back} タイトルへ";
  // The keyboard's names are text, and the whole line one text.
  EXPECT_EQ(FillKeyLine(line, KeyHands::Keyboard),
            (std::vector<KeyLinePiece>{{"↑↓←→ えらぶ · Z/X タイトルへ"}}));
  EXPECT_EQ(FillKeyLine(line, KeyHands::Controller),
            (std::vector<KeyLinePiece>{{"", PadButtonPicture(PadButton::Pad)},
                                       {" えらぶ · "},
                                       {"", PadButtonPicture(PadButton::South)},
                                       {"/"},
                                       {"", PadButtonPicture(PadButton::East)},
                                       {" タイトルへ"}}));
  // Braces that name no key, an unclosed one, and a name at either end.
  EXPECT_EQ(FillKeyLine("{x} {move", KeyHands::Controller),
            (std::vector<KeyLinePiece>{{"{x} {move"}}));
  EXPECT_EQ(FillKeyLine("{back}{confirm}", KeyHands::Keyboard),
            (std::vector<KeyLinePiece>{{"XZ"}}));
  EXPECT_TRUE(FillKeyLine("", KeyHands::Controller).empty());
}

// The controller's strips in both sheets: ink on the strips' ground, their
// corners plain, and for the title the title picture's own ground beside
// the ink, so that laid over the picture they cover its keys seamlessly.
TEST(GameData, TheControllerStripsHaveInkOnTheirScreensGround) {
  for (const char* lang : {"", "ja/"}) {
    SCOPED_TRACE(lang);
    const std::string dir = std::string(TILKANA_DATA_DIR) + "lc/" + lang;
    const Bitmap parts = LoadBitmapFile(dir + "mo00.lc"), title = LoadBitmapFile(dir + "title.lc");
    ASSERT_GE(parts.Height(), layout::kPartsWithPadKeysH);
    const uint32_t ground = parts.Pixel(layout::kPartsW - 1, layout::kPartsH - 1);
    const auto ink = [&](Box b, auto groundAt) {
      int n = 0;
      for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x) n += parts.Pixel(b.x + x, b.y + y) != groundAt(x, y);
      return n;
    };
    const auto plain = [&](int, int) { return ground; };
    for (Box b : {layout::kChoosePadKeys, layout::kNextPadKeys, layout::kNamePadKeys,
                  layout::kOptionPadKeys}) {
      EXPECT_GT(ink(b, plain), 50) << b.y;
      EXPECT_EQ(parts.Pixel(b.x, b.y), ground);
    }
    for (layout::PadButton p :
         {layout::PadButton::South, layout::PadButton::East, layout::PadButton::Pad})
      EXPECT_GT(ink(layout::PadButtonPicture(p), plain), 20);
    for (int side = 0; side < 2; ++side) {
      const Box b = layout::TitlePadKeys(side);
      const auto titleGround = [&](int x, int y) {
        return title.Pixel(layout::TitleKeysX(side) + x, layout::kTitleKeysY + y);
      };
      EXPECT_GT(ink(b, titleGround), 50) << side;
      for (int y = 0; y < b.h; ++y)
        for (int x : {0, 1, 2, b.w - 3, b.w - 2, b.w - 1})
          ASSERT_EQ(parts.Pixel(b.x + x, b.y + y), titleGround(x, y))
              << side << " " << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace tilkana::testing
