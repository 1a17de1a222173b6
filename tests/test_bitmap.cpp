// SPDX-License-Identifier: MIT
// Rectangle copies, raster operations, keyed drawing and the digit strip.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "gfx/draw.h"
#include "platform/bitmap.h"

namespace tilkana {
namespace {

// Every bitmap here starts as one known opaque colour, so a pixel that differs afterwards was
// changed by the call under test.
Bitmap Filled(int w, int h, uint32_t c) {
  Bitmap b(w, h);
  b.canvas.brush.color = c;
  FillRect(b, {0, 0, w, h});
  return b;
}

// Three corners of the 4 by 4 target each get one operation and the fourth is left alone, so the
// last check also proves that no copy spills out of its 2 by 2 square. By byte, 0F and 3C give 0C
// with And and 3F with Or; the alpha FF survives both.
TEST(Bitmap, RasterOperationsCombineBitByBit) {
  Bitmap dst = Filled(4, 4, 0xFF0F0F0F);
  const Bitmap src = Filled(4, 4, 0xFF3C3C3C);
  BitBlt(dst, 0, 0, 2, 2, src, 0, 0, Rop::And);
  BitBlt(dst, 2, 0, 2, 2, src, 0, 0, Rop::Or);
  BitBlt(dst, 0, 2, 2, 2, src, 0, 0, Rop::Copy);
  EXPECT_EQ(dst.Pixel(1, 1), 0xFF0C0C0Cu);
  EXPECT_EQ(dst.Pixel(3, 1), 0xFF3F3F3Fu);
  EXPECT_EQ(dst.Pixel(0, 3), 0xFF3C3C3Cu);
  EXPECT_EQ(dst.Pixel(3, 3), 0xFF0F0F0Fu);
}

TEST(Bitmap, CopiesAreClippedToBothBitmaps) {
  Bitmap dst = Filled(10, 10, kBlack);
  const Bitmap src = Filled(4, 4, kWhite);
  // Runs off every edge of both: only the overlap is drawn.
  BitBlt(dst, -2, -2, 100, 100, src, 1, 1);
  // Destination (0, 0) takes source (3, 3), the one pixel both hold.
  EXPECT_EQ(dst.Pixel(0, 0), kWhite);
  // This pixel would need source (3, 4), one row below the 4 by 4 source, so it must stay black.
  EXPECT_EQ(dst.Pixel(0, 1), kBlack);
  EXPECT_EQ(dst.Pixel(1, 0), kBlack);
  // Source (0, 0) would land on target (11, 11), beyond the 10 by 10 target, so the two clips
  // leave nothing to draw.
  BitBlt(dst, 8, 8, 5, 5, src, -3, -3);
  EXPECT_EQ(dst.Pixel(9, 9), kBlack) << "source (-2,-2) is outside";
  // An empty target, an empty source and a negative width have no pixels to check; the calls only
  // have to return.
  Bitmap empty;
  BitBlt(empty, 0, 0, 5, 5, src, 0, 0);
  BitBlt(dst, 0, 0, 5, 5, empty, 0, 0);
  BitBlt(dst, 0, 0, -5, 5, src, 0, 0);
}

// The new size is wider but lower than the old one, so one call tests both growing and cutting.
TEST(Bitmap, SetSizeKeepsTheOverlapAndBlackensTheRest) {
  Bitmap b = Filled(2, 2, kWhite);
  b.SetSize(3, 1);
  EXPECT_EQ(b.Pixel(1, 0), kWhite);
  EXPECT_EQ(b.Pixel(2, 0), kBlack);
}

struct KeyCase {
  uint32_t sprite;
  bool drawn;
};

class KeyedDrawing : public ::testing::TestWithParam<KeyCase> {};

// The sheet is copied twice with its key colour replaced, once by black and once by white. Where
// the key was, And with white and Or with black leave the background; elsewhere both copies hold
// the sprite colour, which replaces it.
TEST_P(KeyedDrawing, OnlyTheExactKeyGreenIsTransparent) {
  const Bitmap sheet = Filled(2, 2, GetParam().sprite);
  Bitmap onBlack, onWhite;
  for (auto [copy, brush] : {std::pair{&onBlack, kBlack}, std::pair{&onWhite, kWhite}}) {
    copy->SetSize(2, 2);
    copy->canvas.brush.color = brush;
    BrushCopy(*copy, {0, 0, 2, 2}, sheet, {0, 0, 2, 2}, kKeyGreen);
  }
  // A white sprite on white, or a black one on black, looks the same drawn or not, so each sprite
  // is tried on several backgrounds.
  for (uint32_t background : {0xFF123456u, kBlack, kWhite}) {
    Bitmap dst = Filled(2, 2, background);
    DrawKeyed(dst, onBlack, onWhite, 0, 0, 2, 2, 0, 0);
    EXPECT_EQ(dst.Pixel(1, 1), GetParam().drawn ? GetParam().sprite : background);
  }
}

// The near misses differ from the key by one step in green or in red, and must be drawn.
INSTANTIATE_TEST_SUITE_P(Colours, KeyedDrawing,
                         ::testing::Values(KeyCase{0xFF00FF00, false}, KeyCase{0xFF00FE00, true},
                                           KeyCase{kWhite, true}, KeyCase{kBlack, true},
                                           KeyCase{0xFF01FF00, true}),
                         [](const auto& info) {
                           // Six letters, eight hex digits and the closing zero take 15 bytes.
                           char name[16];
                           std::snprintf(name, sizeof name, "Sprite%08X",
                                         static_cast<unsigned>(info.param.sprite));
                           return std::string(name);
                         });

// DrawKeyed skips the key and copies the sprite in runs; it must do exactly
// what AND then OR do, for any pair of sheets and any clipping.
TEST(KeyedDrawingRuns, EqualTheAndOrCopyForAnyPairAndClip) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937 rng(11);
  const uint32_t kinds[] = {kWhite, kBlack, 0xFF123456u, 0xFFFFFF00u, 0xFF00FF00u};
  for (int round = 0; round < 200; ++round) {
    const int sw = 1 + static_cast<int>(rng() % 40), sh = 1 + static_cast<int>(rng() % 20);
    Bitmap onBlack(sw, sh), onWhite(sw, sh);
    for (int y = 0; y < sh; ++y)
      for (int x = 0; x < sw; ++x) {
        const uint32_t c = kinds[rng() % 5];
        // The third kind fills the two sheets independently, giving pairs that no keyed sheet
        // would produce.
        const int kind = static_cast<int>(rng() % 3);  // key, sprite, anything
        onWhite.SetPixel(x, y, kind == 0 ? kWhite : kind == 1 ? c : 0xFF000000u | rng());
        onBlack.SetPixel(x, y, kind == 0 ? kBlack : kind == 1 ? c : 0xFF000000u | rng());
      }
    Bitmap runs(30, 25), andOr(30, 25);
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 30; ++x) runs.SetPixel(x, y, 0xFF000000u | rng());
    // Both targets start from the same noise, so a pixel wrongly touched or wrongly skipped shows
    // up too.
    andOr = runs;
    // Positions run from -10 to 39 across and -10 to 29 down on a 30 by 25 target, and source
    // offsets from -5, so areas cross any edge, miss entirely or have zero size.
    const int x = static_cast<int>(rng() % 50) - 10, y = static_cast<int>(rng() % 40) - 10;
    const int sx = static_cast<int>(rng() % 50) - 5, sy = static_cast<int>(rng() % 30) - 5;
    const int w = static_cast<int>(rng() % 45), h = static_cast<int>(rng() % 30);
    DrawKeyed(runs, onBlack, onWhite, x, y, w, h, sx, sy);
    // The sheets go in the opposite order here: white first for the And, then black for the Or.
    AndOrBlt(andOr, x, y, w, h, onWhite, onBlack, sx, sy);
    ASSERT_EQ(runs.Pixels(), andOr.Pixels()) << "round " << round;
  }
}

TEST(ZeroPad, PadsToTheWidthAndKeepsLongerTexts) {
  EXPECT_EQ(ZeroPad("7", 2), "07");
  EXPECT_EQ(ZeroPad("123", 2), "123");
  EXPECT_EQ(ZeroPad("", 2), "00");
  EXPECT_EQ(ZeroPad("4250", 6), "004250");
}

// A strip whose digit d is filled with colour d, read back cell by cell.
TEST(Digits, AScoreIsDrawnAsItsSixZeroPaddedDigits) {
  Bitmap parts(424, 584);
  for (int d = 0; d < 10; ++d) {
    parts.canvas.brush.color = 0xFF000000u | static_cast<uint32_t>(d);
    FillRect(parts, {16 * d, 360, 16 * d + 16, 392});
  }
  Bitmap dst(640, 480);
  // Samples the middle of each 16 by 32 cell, 8 across and 16 below the top at 420; the low colour
  // byte is the digit itself.
  const auto digitsAt = [&](int x0, int n) {
    std::string s;
    for (int k = 0; k < n; ++k) s += static_cast<char>('0' + (dst.Pixel(x0 + 16 * k + 8, 436) & 0xFF));
    return s;
  };
  DrawDigits(dst, parts, 4250, 6, 100, 420);
  EXPECT_EQ(digitsAt(100, 6), "004250");
  DrawDigits(dst, parts, 1234567, 6, 100, 420);
  EXPECT_EQ(digitsAt(100, 6), "123456") << "only the first six characters";
  // The text -5 already fills both places, so the 0 read back stands where the sign was and is not
  // padding.
  DrawDigits(dst, parts, -5, 2, 300, 420);
  EXPECT_EQ(digitsAt(300, 2), "05") << "a sign is drawn as a zero, never read outside the strip";
}

}  // namespace
}  // namespace tilkana
