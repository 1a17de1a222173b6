// SPDX-License-Identifier: MIT
// The drawn pictures against the regions the screens copy: every caption
// keeps its margin, values share one left edge and baseline, the candidate
// frames stay clear of the kanji drawn over them, and the panel paper tells
// no tile where it belongs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "base/sheet_layout.h"
#include "base/typeface.h"
#include "platform/bitmap.h"
#include "platform/sdl/image_file.h"
#include "platform/sdl/text_renderer.h"
#include "platform/sjis.h"

namespace tilkana {
namespace {

constexpr int kMargin = 3;

struct Region {
  const char* name;
  int x, y, w, h;
  int margin = kMargin;
};

Region At(const char* name, layout::Box b, int margin = kMargin) {
  return {name, b.x, b.y, b.w, b.h, margin};
}

// The box of the pixels that differ from the ground, relative to the region;
// w = 0 when there are none.
Region InkOf(const Bitmap& b, const Region& r, uint32_t ground) {
  int x0 = r.w, y0 = r.h, x1 = -1, y1 = -1;
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x)
      if (b.Pixel(r.x + x, r.y + y) != ground) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return {r.name, 0, 0, 0, 0};
  return {r.name, x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

Bitmap Sheet(const char* name) { return LoadBitmapFile(std::string(TILKANA_DATA_DIR) + name); }

std::vector<Region> Captions() {
  using namespace layout;
  std::vector<Region> r = {At("score", kScoreCaption),     At("time", kTimeCaption),
                           At("stage", kStageCaption),     At("name", kNameCaption),
                           At("options", kOptionsCaption), At("exit", kExitCaption)};
  for (int l = 0; l < 4; ++l) r.push_back(At("level", LevelCaption(l)));
  for (int p = 0; p < 5; ++p) r.push_back(At("place", Place(p)));
  for (int i = 0; i < 5; ++i) r.push_back(At("option item", OptionItem(i)));
  return r;
}

// Values by item: each item's pictures in the order the option steps them.
std::vector<std::vector<Region>> Values() {
  using namespace layout;
  return {
      {At("window", ScreenValue(0)), At("full screen", ScreenValue(1))},
      {At("music off", MusicValue(0)), At("music 1", MusicValue(1)), At("music 2", MusicValue(2))},
      {At("sound off", SoundValue(0)), At("sound on", SoundValue(1))},
      {At("joystick off", JoystickValue(0)), At("joystick on", JoystickValue(1))}};
}

TEST(PictureLayout, EveryCaptionAndGlyphKeepsItsMargin) {
  const Bitmap parts = Sheet("lc/mo00.lc");
  ASSERT_GE(parts.Width(), 424);
  const uint32_t ground = parts.Pixel(423, 583);
  std::vector<Region> all = Captions();
  for (const auto& item : Values()) all.insert(all.end(), item.begin(), item.end());
  // Glyph cells stand side by side: one column of ground each side keeps
  // neighbours apart.
  for (int d = 0; d < 10; ++d) all.push_back(At("digit", layout::Digit(d), 1));
  for (int g = 0; g <= layout::kEndGlyph; ++g)
    if (g != layout::kBlankGlyph) all.push_back(At("letter", layout::Glyph(g), 1));
  // The controller's key lines: the end seal and the buttons fill the height.
  for (layout::Box b : {layout::kChoosePadKeys, layout::kNextPadKeys, layout::kNamePadKeys,
                        layout::kOptionPadKeys})
    all.push_back(At("controller keys", b, 1));
  for (const Region& r : all) {
    const Region ink = InkOf(parts, r, ground);
    SCOPED_TRACE(std::string(r.name) + " at " + std::to_string(r.x) + "," + std::to_string(r.y));
    ASSERT_GT(ink.w, 0) << "empty";
    EXPECT_GE(ink.x, r.margin);
    EXPECT_GE(ink.y, r.margin);
    EXPECT_LE(ink.x + ink.w, r.w - r.margin);
    EXPECT_LE(ink.y + ink.h, r.h - r.margin);
  }
}

TEST(PictureLayout, ValuesAndLabelsShareOneLeftEdgeAndBaseline) {
  const Bitmap parts = Sheet("lc/mo00.lc");
  ASSERT_GE(parts.Width(), 424);
  const uint32_t ground = parts.Pixel(423, 583);
  // The options screen: labels and values, all set on one baseline; each
  // item's values start on one left edge, so a toggle does not move them.
  const Region first = InkOf(parts, At("screen label", layout::OptionItem(0)), ground);
  for (const auto& item : Values()) {
    const Region a = InkOf(parts, item.front(), ground);
    for (const Region& r : item) {
      const Region ink = InkOf(parts, r, ground);
      EXPECT_EQ(ink.x, a.x) << r.name << " starts elsewhere than " << item.front().name;
      EXPECT_EQ(ink.y + ink.h, first.y + first.h) << r.name << " off the baseline";
    }
  }
  // Menu labels, on the title and the options screen alike, start on one
  // left edge.
  std::vector<Region> labels = {At("options", layout::kOptionsCaption),
                                At("exit", layout::kExitCaption)};
  for (int l = 0; l < 4; ++l) labels.push_back(At("level", layout::LevelCaption(l)));
  for (int i = 0; i < 5; ++i) labels.push_back(At("option item", layout::OptionItem(i)));
  for (const Region& r : labels) {
    const Region ink = InkOf(parts, r, ground);
    EXPECT_EQ(ink.x, first.x) << r.name << " at " << r.y;
    EXPECT_EQ(ink.y + ink.h, first.y + first.h) << r.name << " at " << r.y;
  }
  // The ranking's headings stand on one baseline.
  for (const Region& r : {At("score", layout::kScoreCaption), At("stage", layout::kStageCaption)}) {
    const Region ink = InkOf(parts, r, ground);
    const Region name = InkOf(parts, At("name", layout::kNameCaption), ground);
    EXPECT_EQ(ink.y, name.y) << r.name;
    EXPECT_EQ(ink.y + ink.h, name.y + name.h) << r.name;
  }
}

// The Japanese sheet's words in the same regions: every one keeps its
// margin, and the menu labels and each item's values share a left edge
// (kana and kanji have no common baseline to check: they stand on the em
// square, placed the same for every text).
TEST(PictureLayout, JapaneseWordsKeepTheirMarginsAndLeftEdges) {
  const Bitmap parts = Sheet("lc/ja/mo00.lc");
  ASSERT_GE(parts.Height(), layout::kPartsWithKeysH);
  const uint32_t ground = parts.Pixel(423, 583);
  std::vector<Region> all = Captions();
  for (const auto& item : Values()) all.insert(all.end(), item.begin(), item.end());
  for (layout::Box b : {layout::kChooseKeys, layout::kNextKeys, layout::kNameKeys,
                        layout::kNamePrompt, layout::kOptionKeys, layout::kChoosePadKeys,
                        layout::kNextPadKeys, layout::kNamePadKeys, layout::kOptionPadKeys})
    all.push_back(At("keys", b, 1));  // the end seal fills its strip's height
  for (const Region& r : all) {
    const Region ink = InkOf(parts, r, ground);
    SCOPED_TRACE(std::string(r.name) + " at " + std::to_string(r.x) + "," + std::to_string(r.y));
    ASSERT_GT(ink.w, 0) << "empty";
    EXPECT_GE(ink.x, r.margin);
    EXPECT_GE(ink.y, r.margin);
    EXPECT_LE(ink.x + ink.w, r.w - r.margin);
    EXPECT_LE(ink.y + ink.h, r.h - r.margin);
  }
  std::vector<Region> labels = {At("options", layout::kOptionsCaption),
                                At("exit", layout::kExitCaption)};
  for (int l = 0; l < 4; ++l) labels.push_back(At("level", layout::LevelCaption(l)));
  for (int i = 0; i < 5; ++i) labels.push_back(At("option item", layout::OptionItem(i)));
  const int left = InkOf(parts, labels.front(), ground).x;
  for (const Region& r : labels)
    EXPECT_EQ(InkOf(parts, r, ground).x, left) << r.name << " at " << r.y;
  for (const auto& item : Values()) {
    const int first = InkOf(parts, item.front(), ground).x;
    for (const Region& r : item) EXPECT_EQ(InkOf(parts, r, ground).x, first) << r.name;
  }
}

// Every candidate of the question files, as the game writes it.
std::vector<std::string> Candidates() {
  std::vector<std::string> out;
  for (int l = 0; l < 4; ++l) {
    std::ifstream f(std::string(TILKANA_CONTENT_DIR) + "questions/level" + std::to_string(l) +
                    ".txt");
    std::string line;
    while (std::getline(f, line))
      for (size_t i = 0; i + 3 <= line.size(); i += 3)
        if (static_cast<unsigned char>(line[i]) >= 0xE0) {
          const auto sjis = Utf8ToSjis(line.substr(i, 3));
          if (sjis) out.push_back(*sjis);
        }
  }
  return out;
}

TEST(PictureLayout, CandidateFramesStayClearOfTheKanji) {
  const Bitmap parts = Sheet("lc/mo00.lc");
  const Bitmap sprites = Sheet("lc/mo01.lc");
  ASSERT_GE(parts.Width(), 300);
  ASSERT_GE(sprites.Width(), 60);
  // The box's frame: whatever is not its paper. The answer frame: whatever
  // is not key green.
  const uint32_t paper = parts.Pixel(240 + 30, 360 + 30);
  std::vector<bool> frame(60 * 60);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x)
      frame[y * 60 + x] = parts.Pixel(240 + x, 360 + y) != paper || sprites.Pixel(x, y) != kKeyGreen;

  // Distance, in pixels of a square ring, from each pixel to the nearest frame pixel.
  std::vector<int> gap(60 * 60, 60);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x)
      for (int fy = 0; fy < 60; ++fy)
        for (int fx = 0; fx < 60; ++fx)
          if (frame[fy * 60 + fx])
            gap[y * 60 + x] = std::min(gap[y * 60 + x], std::max(std::abs(fx - x), std::abs(fy - y)));

  const std::vector<std::string> kanji = Candidates();
  ASSERT_GE(kanji.size(), 400u);
  FontTextRenderer text;
  // Each face over every candidate: what runs under the frame must be on the
  // face's list of kanji drawn in the gothic, and what is on it must need to.
  for (const Typeface face : kTypefaces) {
    SCOPED_TRACE(FamilyOf(face));
    int nearest = 60;
    std::set<std::string> under;
    for (const std::string& k : kanji) {
      Bitmap b(60, 60);
      b.canvas.brush.color = kWhite;
      FillRect(b, Rect{0, 0, 60, 60});
      b.canvas.font = Font{FamilyOf(face), CandidatePoints(face), kBlack};
      b.canvas.brush.style = BrushStyle::Clear;
      text.TextOut(b, 0, 0, k);
      int gapOfKanji = 60;
      for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
          if (b.Pixel(x, y) == kWhite) continue;
          gapOfKanji = std::min(gapOfKanji, frame[y * 60 + x] ? -1 : gap[y * 60 + x]);
        }
      const std::string utf8 = SjisToUtf8(k);
      const bool listed = FaceForKanji(face, utf8) != face;
      if (gapOfKanji < 0) under.insert(utf8);
      else if (!listed) nearest = std::min(nearest, gapOfKanji);
      EXPECT_EQ(listed, gapOfKanji < 0) << utf8 << (listed ? " is listed but fits" : " runs under the frame");
    }
    std::string list;
    for (const std::string& u : under) list += u;
    std::printf("%s: closest ink to a frame pixel %d px away over %zu candidates; under the frame: %s\n",
                FamilyOf(face), nearest, kanji.size(), list.empty() ? "none" : list.c_str());
  }
}

TEST(PictureLayout, HiddenKanjiStaysOnItsCanvasInEveryFace) {
  const std::vector<std::string> kanji = Candidates();
  FontTextRenderer text;
  for (const Typeface face : kTypefaces) {
    // A wider canvas than the game's shows what would be cut at 360.
    Bitmap b(420, 420);
    b.canvas.brush.color = kWhite;
    FillRect(b, Rect{0, 0, 420, 420});
    b.canvas.font = Font{FamilyOf(face), HiddenPoints(face), kBlack};
    b.canvas.brush.style = BrushStyle::Clear;
    for (size_t i = 0; i < kanji.size(); i += 7) text.TextOut(b, 0, 0, kanji[i]);
    const Region ink = InkOf(b, {"canvas", 0, 0, 420, 420}, kWhite);
    EXPECT_GT(ink.w, 300) << FamilyOf(face) << ": the kanji nearly fills its canvas";
    EXPECT_LE(ink.x + ink.w, 360) << FamilyOf(face);
    EXPECT_LE(ink.y + ink.h, 360) << FamilyOf(face);
  }
}

TEST(PictureLayout, PanelPaperHasNoLineOrEdge) {
  const Bitmap parts = Sheet("lc/mo00.lc");
  ASSERT_GE(parts.Width(), 360);
  auto luma = [&](int x, int y) {
    const uint32_t c = parts.Pixel(x, y);
    return 0.299 * (c >> 16 & 0xFF) + 0.587 * (c >> 8 & 0xFF) + 0.114 * (c & 0xFF);
  };
  std::vector<double> rows(360), cols(360);
  double all = 0;
  for (int y = 0; y < 360; ++y)
    for (int x = 0; x < 360; ++x) {
      const double v = luma(x, y);
      rows[y] += v / 360;
      cols[x] += v / 360;
      all += v / (360 * 360);
    }
  // A grid line, a border or a guide shows as a row or column darker than
  // the rest; even grain averages out.
  for (int i = 0; i < 360; ++i) {
    EXPECT_NEAR(rows[i], all, 0.5) << "row " << i;
    EXPECT_NEAR(cols[i], all, 0.5) << "column " << i;
  }
}

}  // namespace
}  // namespace tilkana
