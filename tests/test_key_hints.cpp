// SPDX-License-Identifier: MIT
// Each screen shows the keys that act there and no others: the shared
// background carries none, play and options show choose and confirm (the
// options with what the two tunes are), the ranking view confirm alone,
// name entry its own keys under a prompt, and the table held after a round
// nothing. A sheet without the key strips (a player's own) shows none.
#include "game_fixture.h"
#include "base/sheet_layout.h"
#include "gfx/bitmaps.h"

namespace tilkana::testing {
namespace {

using Box = layout::Box;

// Whether the strip of `what` (or the background, for none) shows at (x, y).
bool Shows(const Bitmap& screen, int x, int y, Box what) {
  return SameBlock(screen, x, y, PartsSheet, what.x, what.y, what.w, what.h);
}
bool ShowsBackground(const Bitmap& screen, int x, int y, Box size) {
  return SameBlock(screen, x, y, MenuBack, x, y, size.w, size.h);
}

constexpr int kX = layout::kKeysX, kY = layout::kKeysY;

TEST_F(GameTest, TheSharedBackgroundCarriesNoKeys) {
  Boot();
  // Below the bottom rule the ground is one colour.
  const uint32_t ground = MenuBack.Pixel(320, 470);
  for (int y = 460; y < 480; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(MenuBack.Pixel(x, y), ground) << x << "," << y;
  // Every strip has ink on that ground.
  for (Box b : {layout::kChooseKeys, layout::kNextKeys, layout::kNameKeys, layout::kNamePrompt,
                layout::kOptionKeys}) {
    int ink = 0;
    for (int y = 0; y < b.h; ++y)
      for (int x = 0; x < b.w; ++x) ink += PartsSheet.Pixel(b.x + x, b.y + y) != ground;
    EXPECT_GT(ink, 50) << b.y;
    EXPECT_EQ(PartsSheet.Pixel(b.x, b.y), ground) << "a strip's corner is the ground";
  }
}

TEST_F(GameTest, EachScreenShowsTheKeysThatActThere) {
  Boot();
  // Options.
  form_->Menu.MenuPos = 3;
  Press(VKey::Z);
  ASSERT_EQ(form_->Scene, SceneId::Options);
  EXPECT_TRUE(Shows(fake_->shown, kX, kY, layout::kOptionKeys));
  // The ranking view: confirm only.
  for (int i = 0; i < 4; ++i) Press(VKey::Down);
  Press(VKey::Z);
  ASSERT_EQ(form_->Scene, SceneId::RankView0);
  EXPECT_TRUE(Shows(fake_->shown, kX, kY, layout::kNextKeys));
  EXPECT_TRUE(ShowsBackground(fake_->shown, layout::kPromptX, layout::kPromptY,
                              layout::kNamePrompt));

  // Name entry: its prompt and its keys.
  form_->Round.Level = form_->Entry.EntryLevel = 0;
  form_->Entry.EntryRank = 4;
  form_->Entry.EntryChar = 0;
  form_->Scene = SceneId::NameEntry;
  form_->RankDraw();
  EXPECT_TRUE(Shows(BackBuffer, kX, kY, layout::kNameKeys));
  EXPECT_TRUE(Shows(BackBuffer, layout::kPromptX, layout::kPromptY, layout::kNamePrompt));
  // The finished name is held without them.
  std::vector<Bitmap> shown;
  fake_->onRepaint = [&](FakePlatform&, const Bitmap& b) { shown.push_back(b); };
  form_->Entry.EntryChar = 2;
  fake_->Hold(VKey::Z);
  Frame();
  fake_->Release(VKey::Z);
  Frame();
  fake_->onRepaint = nullptr;
  ASSERT_EQ(form_->Scene, SceneId::TitleMenu);
  ASSERT_FALSE(shown.empty());
  EXPECT_TRUE(ShowsBackground(shown[0], kX, kY, layout::kNameKeys));
  EXPECT_TRUE(ShowsBackground(shown[0], layout::kPromptX, layout::kPromptY,
                              layout::kNamePrompt));
  // The table held after a round takes no key and shows none.
  form_->Scene = SceneId::RankAfterRound;
  form_->RankDraw();
  EXPECT_TRUE(ShowsBackground(BackBuffer, kX, kY, layout::kNameKeys));
  EXPECT_TRUE(ShowsBackground(BackBuffer, layout::kPromptX, layout::kPromptY,
                              layout::kNamePrompt));

  // Play: on the play screen's base, so every frame shows them.
  form_->Scene = SceneId::TitleMenu;
  form_->Menu.MenuPos = 0;
  StartLevel(0);
  EXPECT_TRUE(Shows(PlayBase, kX, kY, layout::kChooseKeys));
  EXPECT_TRUE(Shows(fake_->shown, kX, kY, layout::kChooseKeys));
}

TEST_F(GameTest, ASheetWithoutTheKeyStripsShowsNone) {
  Boot();
  // The atlas's own rows only, as a player's sheet may be.
  Bitmap own(layout::kPartsW, layout::kPartsH);
  BitBlt(own, 0, 0, own.Width(), own.Height(), PartsSheet, 0, 0);
  PartsSheet = std::move(own);
  form_->Scene = SceneId::Options;
  form_->OptionDraw();
  EXPECT_TRUE(ShowsBackground(BackBuffer, kX, kY, layout::kChooseKeys));
  form_->Scene = SceneId::NameEntry;
  form_->RankDraw();
  EXPECT_TRUE(ShowsBackground(BackBuffer, kX, kY, layout::kNameKeys));
  EXPECT_TRUE(ShowsBackground(BackBuffer, layout::kPromptX, layout::kPromptY,
                              layout::kNamePrompt));
}

}  // namespace
}  // namespace tilkana::testing
