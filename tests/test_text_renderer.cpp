// SPDX-License-Identifier: MIT
// Text drawn with the real Japanese font: cell sizes, brushes, clipping,
// bad Shift-JIS and the glyph cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/bitmap.h"
#include "platform/sdl/font_lookup.h"
#include "platform/sdl/text_renderer.h"

namespace tilkana {
namespace {

// The renderer tests draw Shift-JIS or UTF-8 text on a bitmap made by Paper and judge the result
// from its pixels, with Ink giving the box of what changed. Font, colour and brush travel in the
// bitmap's canvas, so a test alters them after Paper and before TextOut. The fixture builds a new
// renderer for each test, so the tests that look at the glyph cache start with one nobody has
// drawn with.
const std::string kGothic = "ＭＳ ゴシック";
const std::string kKan = "\x8A\xBF";  // 漢 in Shift-JIS

Bitmap Paper(int w, int h, uint32_t color, int fontSize = 45) {
  Bitmap b(w, h);
  b.canvas.brush.color = color;
  FillRect(b, Rect{0, 0, w, h});
  b.canvas.font = Font{kGothic, fontSize, kBlack};
  // Set only after the fill, which needs the brush to paint the paper. A test that wants a filled
  // cell has to set the brush again.
  b.canvas.brush.style = BrushStyle::Clear;
  return b;
}

// The box of every pixel that differs from the background.
Rect Ink(const Bitmap& b, uint32_t background) {
  // Starts inside out, so the first differing pixel sets all four sides. With no such pixel, left
  // stays at the width and right at 0, which callers use as the sign that nothing was drawn.
  Rect r{b.Width(), b.Height(), 0, 0};
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.Pixel(x, y) != background) {
        // Right and bottom are exclusive, hence the + 1: a single pixel at (3, 4) gives the box 3,
        // 4, 4, 5.
        r.left = std::min(r.left, x), r.top = std::min(r.top, y);
        r.right = std::max(r.right, x + 1), r.bottom = std::max(r.bottom, y + 1);
      }
  return r;
}

class TextRendererTest : public ::testing::Test {
 protected:
  FontTextRenderer text;
};

TEST(FontLookupTest, FindsAKanjiFontForTheGameFaceAndForUnknownFaces) {
  for (const std::string& face : {kGothic, std::string("MS Gothic"), std::string("no such face")}) {
    const std::string path = FindJapaneseGothic(face);
    EXPECT_TRUE(std::filesystem::exists(path)) << face << " -> " << path;
  }
}

TEST_F(TextRendererTest, CandidateKanjiFitsItsBoxWithTheBackgroundAroundStrokes) {
  // The cell is four thirds of the font size: 45 gives 60, and 263 in the next test gives 350.67,
  // rounded to 351.
  EXPECT_EQ(text.TextCell(Font{kGothic, 45, kBlack}, kKan).height, 60);
  EXPECT_LE(text.TextCell(Font{kGothic, 45, kBlack}, kKan).width, 60);

  Bitmap b = Paper(200, 200, kWhite);
  text.TextOut(b, 20, 30, kKan);
  const Rect ink = Ink(b, kWhite);
  ASSERT_LT(ink.left, ink.right) << "nothing drawn";
  EXPECT_GE(ink.left, 20);
  EXPECT_GE(ink.top, 30);
  EXPECT_LE(ink.right, 80);
  EXPECT_LE(ink.bottom, 90);
  EXPECT_GT(ink.Width(), 40);
  int white = 0, black = 0;
  for (int y = 30; y < 90; ++y)
    for (int x = 20; x < 80; ++x) {
      // Blended edge pixels count as neither, so the two sums need not reach the cell's 3600
      // pixels.
      white += b.Pixel(x, y) == kWhite;
      black += b.Pixel(x, y) == kBlack;
    }
  EXPECT_GT(white, 600) << "a clear brush keeps the paper between strokes";
  EXPECT_GT(black, 100) << "strokes are solid where fully covered";
  // Drawing must leave alpha at full, even where a stroke's edge is blended.
  for (uint32_t p : b.Pixels()) ASSERT_EQ(p >> 24, 0xFFu);
}

TEST_F(TextRendererTest, HiddenKanjiNearlyFillsItsCanvas) {
  const Size cell = text.TextCell(Font{kGothic, 263, kBlack}, kKan);
  EXPECT_EQ(cell.height, 351);
  EXPECT_EQ(cell.width, 351);
  Bitmap b = Paper(360, 360, kWhite, 263);
  text.TextOut(b, 0, 0, kKan);
  const Rect ink = Ink(b, kWhite);
  EXPECT_GT(ink.Width(), 280);
  EXPECT_GT(ink.Height(), 280);
  EXPECT_LE(ink.right, 351);
  EXPECT_LE(ink.bottom, 351);
}

TEST_F(TextRendererTest, SolidBrushFillsExactlyTheCell) {
  const uint32_t blue = 0xFF0000FFu, red = 0xFFFF0000u;
  Bitmap b = Paper(200, 200, blue);
  b.canvas.brush = Brush{BrushStyle::Solid, red};
  text.TextOut(b, 50, 40, kKan);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      const bool inCell = x >= 50 && x < 110 && y >= 40 && y < 100;
      const uint32_t p = b.Pixel(x, y);
      if (inCell) {
        // Green and blue are both zero in red, in black and in their blends, so a non-zero value
        // here means the blue paper shows through.
        ASSERT_EQ(p & 0xFFFFu, 0u) << x << "," << y << ": black over red only";
      } else {
        ASSERT_EQ(p, blue) << x << "," << y;
      }
    }
  EXPECT_EQ(b.Pixel(50, 40), red);
}

TEST_F(TextRendererTest, EmptyTextDrawsNothingEvenWithASolidBrush) {
  Bitmap b = Paper(100, 100, kWhite);
  b.canvas.brush = Brush{BrushStyle::Solid, kBlack};
  text.TextOut(b, 10, 10, "");
  // Ink's untouched start values: right 0 minus left 100.
  EXPECT_EQ(Ink(b, kWhite).Width(), -100);  // no pixel changed
  EXPECT_EQ(text.TextCell(b.canvas.font, "").height, 0);
}

TEST_F(TextRendererTest, InvalidShiftJisDrawsWithoutHarm) {
  // A lone \x88 is a lead byte without its second byte. The third literal is split because B is a
  // hex digit and would otherwise join the \x40 escape. Drawing nothing also passes, as Ink then
  // gives top 100 and bottom 0.
  for (const std::string& bad : {std::string("\x85\x40"), std::string("\x88"),
                                std::string("A\x85\x40" "B\x88")}) {
    Bitmap b = Paper(300, 100, kWhite);
    text.TextOut(b, 5, 5, bad);
    const Rect ink = Ink(b, kWhite);
    EXPECT_GE(ink.top, 5) << testing::PrintToString(bad);
    EXPECT_LE(ink.bottom, 65);
  }
}

TEST_F(TextRendererTest, DrawingOutsideTheBitmapClipsToWhatWouldShow) {
  // Drawn far from the edges, this copy is complete and serves as the reference for the clipped
  // ones.
  Bitmap whole = Paper(400, 400, kWhite);
  text.TextOut(whole, 200, 200, kKan);
  struct Case {
    int x, y;
  };
  // At x = -59 only the last column of the 60-pixel cell can show. The last three positions lie
  // wholly outside and must leave white paper.
  for (const Case c : {Case{-30, -25}, Case{170, 180}, Case{-59, 10}, Case{-1000, 5},
                       Case{5, 100000}, Case{-2000000000, -2000000000}}) {
    Bitmap part = Paper(200, 200, kWhite);
    text.TextOut(part, c.x, c.y, kKan);
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) {
        // Maps a pixel to the same spot of the glyph in the reference: with c.x = -30, column 0 is
        // column 230 there. Even the -2000000000 case stays within int, at 2000000399 at most.
        const int wx = x - c.x + 200, wy = y - c.y + 200;
        const bool inside = wx >= 0 && wx < 400 && wy >= 0 && wy < 400;
        ASSERT_EQ(part.Pixel(x, y), inside ? whole.Pixel(wx, wy) : kWhite)
            << "at " << c.x << "," << c.y << " pixel " << x << "," << y;
      }
  }
}

TEST_F(TextRendererTest, CachedTextDrawsTheSamePixelsInAnyColour) {
  Bitmap first = Paper(100, 100, kWhite), second = Paper(100, 100, kWhite);
  text.TextOut(first, 10, 10, kKan);
  text.TextOut(second, 10, 10, kKan);
  EXPECT_EQ(first.Pixels(), second.Pixels());

  // The same cached text in red over white keeps full red everywhere.
  Bitmap red = Paper(100, 100, kWhite);
  red.canvas.font.color = 0xFFFF0000u;
  text.TextOut(red, 10, 10, kKan);
  EXPECT_EQ(Ink(red, kWhite).left, Ink(first, kWhite).left);
  // Blending red into white changes only green and blue, so any loss of red would betray colour
  // kept in the mask.
  for (uint32_t p : red.Pixels()) ASSERT_EQ(p & 0xFFFF0000u, 0xFFFF0000u);
}

// Measuring is layout only, and one huge text keeps the other texts' masks:
// the review measures every line it fits on each frame, and a long entry
// once made it rasterise and throw away the whole cache every time.
TEST_F(TextRendererTest, MeasuringAndOneHugeTextLeaveTheCacheAlone) {
  const Font label{kGothic, 9, kBlack};
  std::string wide;
  for (int i = 0; i < 2000; ++i) wide += "measure ";
  const Size measured = text.TextSizeUtf8(label, wide);
  EXPECT_GT(measured.width, 20000);
  EXPECT_EQ(text.CachedMaskBytes(), 0u) << "measuring drew the text";

  Bitmap b = Paper(200, 100, kWhite, 45);
  text.TextOut(b, 0, 0, kKan);
  text.TextOut(b, 0, 0, "\x8E\x9A");  // 字
  const size_t small = text.CachedMaskBytes();
  ASSERT_GT(small, 0u);
  // About 60 × 90,000 px of coverage: past a quarter of the cache's budget.
  std::string huge;
  for (int i = 0; i < 1500; ++i) huge += kKan;
  // The second frame shows that drawing the huge text again does not push out the small masks
  // either.
  for (int frame = 0; frame < 2; ++frame) {
    Bitmap h = Paper(200, 100, kWhite, 45);
    text.TextOut(h, 0, 0, huge);
    ASSERT_LT(Ink(h, kWhite).left, 200) << "the huge text was not drawn";
  }
  EXPECT_EQ(text.CachedMaskBytes(), small);
  // Drawn, the wide text keeps the size it was measured at.
  b.canvas.font = label;
  text.TextOutUtf8(b, 0, 0, wide);
  EXPECT_EQ(text.TextSizeUtf8(label, wide).width, measured.width);
}

}  // namespace
}  // namespace tilkana
