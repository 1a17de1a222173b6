// SPDX-License-Identifier: MIT
// The pictures in the player's language: a Japanese environment loads the
// Japanese parts sheet, panels and title, drawn on the English set's geometry; an
// English one, or a Japanese one without those files, the English set; a
// damaged Japanese file is reported by its own name.
#include <filesystem>
#include <string>

#include "game_fixture.h"
#include "base/sheet_layout.h"
#include "gfx/bitmaps.h"
#include "platform/sdl/image_file.h"

namespace tilkana::testing {
namespace {

namespace fs = std::filesystem;
using layout::Box;

Bitmap Shipped(const std::string& name) {
  return LoadBitmapFile(std::string(TILKANA_DATA_DIR) + name);
}

bool SameRegion(const Bitmap& a, const Bitmap& b, Box r) {
  return SameBlock(a, r.x, r.y, b, r.x, r.y, r.w, r.h);
}

// Regions that carry words: the Japanese set must letter each of them anew.
std::vector<Box> Worded() {
  using namespace layout;
  std::vector<Box> r = {kScoreCaption, kTimeCaption,  kStageCaption, kNameCaption,
                        kOptionsCaption, kExitCaption, ScreenValue(0), ScreenValue(1),
                        kChooseKeys,   kNextKeys,     kNameKeys,     kNamePrompt,
                        kOptionKeys,   kChoosePadKeys, kNextPadKeys, kNamePadKeys,
                        kOptionPadKeys, TitlePadKeys(0), TitlePadKeys(1)};
  for (int l = 0; l < 4; ++l) r.push_back(LevelCaption(l));
  for (int p = 0; p < 5; ++p) r.push_back(Place(p));
  for (int i = 0; i < 5; ++i) r.push_back(OptionItem(i));
  return r;
}

TEST(GameData, JapanesePicturesKeepTheEnglishGeometry) {
  const Bitmap en = Shipped("lc/mo00.lc"), ja = Shipped("lc/ja/mo00.lc");
  ASSERT_EQ(ja.Width(), en.Width());
  ASSERT_EQ(ja.Height(), en.Height());
  // What holds no word is the same picture: the panel paper, the digits,
  // the name letters, the candidate box, the values that read alike.
  using namespace layout;
  std::vector<Box> same = {kPanel, kCandidateBox};
  for (int d = 0; d < 10; ++d) same.push_back(Digit(d));
  for (int g = 0; g < 30; ++g) same.push_back(Glyph(g));
  for (int m = 0; m < 3; ++m) same.push_back(MusicValue(m));
  for (int v = 0; v < 2; ++v) {
    same.push_back(SoundValue(v));
    same.push_back(JoystickValue(v));
  }
  for (PadButton p : {PadButton::South, PadButton::East, PadButton::Pad, PadButton::North})
    same.push_back(PadButtonPicture(p));
  for (Box b : same) EXPECT_TRUE(SameRegion(en, ja, b)) << b.x << "," << b.y;
  for (Box b : Worded()) EXPECT_FALSE(SameRegion(en, ja, b)) << b.x << "," << b.y;

  const Bitmap enTitle = Shipped("lc/title.lc"), jaTitle = Shipped("lc/ja/title.lc");
  ASSERT_EQ(jaTitle.Width(), 640);
  ASSERT_EQ(jaTitle.Height(), 480);
  // The same picture but for the keys under it.
  EXPECT_TRUE(SameRegion(enTitle, jaTitle, {0, 0, 640, 452}));
  EXPECT_FALSE(SameRegion(enTitle, jaTitle, {0, 452, 640, 28}));
  // The round's panels: Japanese words large, the English small.
  const Bitmap enPanels = Shipped("lc/mo02.lc"), jaPanels = Shipped("lc/ja/mo02.lc");
  ASSERT_EQ(jaPanels.Width(), enPanels.Width());
  ASSERT_EQ(jaPanels.Height(), enPanels.Height());
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 2; ++col)
      EXPECT_FALSE(SameRegion(enPanels, jaPanels, layout::PanelPiece(row, col))) << row << col;
  // Nothing else has words: no Japanese copy.
  for (const char* name : {"mo01.lc", "mo03.lc"})
    EXPECT_FALSE(fs::exists(std::string(TILKANA_DATA_DIR) + "lc/ja/" + name)) << name;
}

struct LanguageCase {
  const char* name;
  LocaleEnvironment env;
  const char* jaDamage;  // what becomes of lc/ja/mo00.lc: "", "missing" or "damaged"
  const char* parts;     // the parts sheet the game shows; "" for the error
  const char* title;
  const char* panels;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class PictureLanguageTest : public GameTest, public ::testing::WithParamInterface<LanguageCase> {
 protected:
  void SetUp() override { MakeGame(true); }
};

TEST_P(PictureLanguageTest, TheGameShowsThePicturesOfItsLanguage) {
  const LanguageCase& c = GetParam();
  const std::string ja = Data("lc/ja/mo00.lc").string();
  if (std::string(c.jaDamage) == "missing") fs::remove(ja);
  if (std::string(c.jaDamage) == "damaged") WriteBytes(ja, {'B', 'M', 1, 2, 3});
  form_->PictureLanguage = ChooseLanguage(c.env);
  Create();
  if (*c.parts == '\0') {
    ASSERT_EQ(fake_->errors.size(), 1u);
    EXPECT_EQ(fake_->errors[0], "Tilkana: ビットマップイメージが不正です");
    EXPECT_EQ(fake_->errorDetails[0], ja);
    return;
  }
  ASSERT_TRUE(fake_->errors.empty()) << fake_->errors[0];
  Frame();
  ASSERT_EQ(form_->Scene, SceneId::TitleMenu);
  const Bitmap parts = Shipped(c.parts), title = Shipped(c.title);
  EXPECT_TRUE(SameBlock(PanelSheet, 0, 0, Shipped(c.panels), 0, 0, 360, 540));
  // The title screen as shown: its keys and its menu labels.
  EXPECT_TRUE(SameBlock(fake_->shown, 0, 452, title, 0, 452, 640, 28));
  EXPECT_TRUE(SameBlock(fake_->shown, 288, 260, parts, 360, 300, 64, 32));
  EXPECT_TRUE(SameBlock(fake_->shown, 288, 356, parts, 256, 424, 64, 32));
  // The options screen: its caption, the music item and the keys.
  form_->Menu.MenuPos = 3;
  Press(VKey::Z);
  ASSERT_EQ(form_->Scene, SceneId::Options);
  EXPECT_TRUE(SameBlock(fake_->shown, 0, 0, parts, 256, 424, 64, 32));
  EXPECT_TRUE(SameBlock(fake_->shown, 250, 175, parts, 64, 488, 64, 32));
  const Box keys = layout::kOptionKeys;
  EXPECT_TRUE(SameBlock(fake_->shown, layout::kKeysX, layout::kKeysY, parts, keys.x, keys.y,
                        keys.w, keys.h));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureLanguageTest,
    ::testing::Values(
        LanguageCase{"Japanese", {"", "", "", "ja_JP.UTF-8"}, "", "lc/ja/mo00.lc", "lc/ja/title.lc",
                     "lc/ja/mo02.lc"},
        LanguageCase{"JapaneseByLanguage", {"ja", "", "", "de_DE.UTF-8"}, "", "lc/ja/mo00.lc",
                     "lc/ja/title.lc", "lc/ja/mo02.lc"},
        LanguageCase{"English", {"", "", "", "en_US.UTF-8"}, "", "lc/mo00.lc", "lc/title.lc",
                     "lc/mo02.lc"},
        LanguageCase{"CLocale", {"ja", "", "", "C"}, "", "lc/mo00.lc", "lc/title.lc", "lc/mo02.lc"},
        // The rest of the Japanese set still shows; the parts sheet is the English one.
        LanguageCase{"JapaneseSheetMissing", {"", "", "", "ja_JP.UTF-8"}, "missing", "lc/mo00.lc",
                     "lc/ja/title.lc", "lc/ja/mo02.lc"},
        LanguageCase{"JapaneseSheetDamaged", {"", "", "", "ja_JP.UTF-8"}, "damaged", "", "", ""}),
    [](const ::testing::TestParamInfo<LanguageCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace tilkana::testing
