// SPDX-License-Identifier: MIT
// Picture files smaller than the regions the screens copy from: every copy
// is clipped, and a whole session still plays (the sanitizers watch reads).
#include "game_fixture.h"

namespace tilkana::testing {
namespace {

// A 24-bit bottom-up BMP of one colour.
std::vector<uint8_t> TinyBmp(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  const int stride = (w * 3 + 3) & ~3;
  const uint32_t size = 54 + static_cast<uint32_t>(stride * h);
  std::vector<uint8_t> f(size, 0);
  const auto put32 = [&](size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) f[at + k] = static_cast<uint8_t>(v >> (8 * k));
  };
  f[0] = 'B';
  f[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(w));
  put32(22, static_cast<uint32_t>(h));
  f[26] = 1;
  f[28] = 24;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &f[54 + static_cast<size_t>(y * stride + x * 3)];
      p[0] = b;
      p[1] = g;
      p[2] = r;
    }
  return f;
}

TEST_F(GameTest, SheetsSmallerThanTheAtlasAreClippedEverywhere) {
  MakeGame(true);
  for (const char* name : {"mo00.lc", "mo01.lc", "mo02.lc", "mo03.lc", "title.lc"})
    WriteBytes(Data(std::string("lc/") + name), TinyBmp(7, 5, 200, 100, 50));
  Boot();
  // Options, every ranking view, back to the title.
  form_->Options.ExtraOpen = 1;
  form_->Menu.MenuPos = 4;
  Press(VKey::Z);
  ASSERT_EQ(form_->Scene, SceneId::Options);
  for (int i = 0; i < 4; ++i) Press(VKey::Down);
  for (int i = 0; i < 5; ++i) Press(VKey::Z);
  EXPECT_EQ(form_->Scene, SceneId::Options);
  Press(VKey::Down);
  Press(VKey::Z);
  ASSERT_EQ(form_->Scene, SceneId::TitleMenu);
  // A round at the largest level, with its answers and its ending.
  StartLevel(3);
  for (int q = 0; q < 4; ++q) Answer(false);
  EXPECT_NE(form_->Scene, SceneId::Play);
  EXPECT_TRUE(fake_->errors.empty());
}

TEST_F(GameTest, AMissingTitlePictureIsReportedOnceAndTheWindowStays) {
  MakeGame(true);
  std::filesystem::remove(Data("lc/title.lc"));
  Create();
  ASSERT_TRUE(form_->IdleHooked);
  Frame();
  ASSERT_EQ(fake_->errors.size(), 1u);
  EXPECT_EQ(fake_->errors[0], "Tilkana: ファイル " + Data("lc/title.lc").string() + " は開けません");
  const uint32_t before = fake_->now;
  Frames(30);
  EXPECT_EQ(fake_->errors.size(), 1u);
  EXPECT_LT(fake_->now - before, 30u * 40) << "no second logo";
}

}  // namespace
}  // namespace tilkana::testing
