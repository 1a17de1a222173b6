// SPDX-License-Identifier: MIT
// The presenter on plain SDL surfaces, no window: every pixel where the
// placement puts it, in the surface's own format; afterwards only the
// changed spans written and handed over as few rectangles.
#include "platform/sdl/presenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

namespace tilkana {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface MakeSurface(Uint32 format, int w, int h) {
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, SDL_BITSPERPIXEL(format), format),
            SDL_FreeSurface);
  EXPECT_NE(s, nullptr) << SDL_GetError();
  // Not black: a place the presenter forgets to fill shows.
  SDL_FillRect(s.get(), nullptr, SDL_MapRGB(s->format, 0x12, 0x34, 0x56));
  return s;
}

uint32_t Raw(const SDL_Surface* s, int x, int y) {
  const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch +
                     static_cast<size_t>(x) * s->format->BytesPerPixel;
  const uint32_t v = s->format->BytesPerPixel == 2 ? *reinterpret_cast<const uint16_t*>(p)
                                                   : *reinterpret_cast<const uint32_t*>(p);
  // What lies outside the colour channels is no colour.
  return v & (s->format->Rmask | s->format->Gmask | s->format->Bmask);
}

uint32_t Mapped(const SDL_Surface* s, uint32_t argb) {
  return SDL_MapRGB(s->format, argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF) &
         (s->format->Rmask | s->format->Gmask | s->format->Bmask);
}

// Every pixel told apart from its neighbours, in every colour channel.
Bitmap Pattern(int w = 640, int h = 480) {
  Bitmap pic(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pic.SetPixel(x, y, 0xFF000000u | static_cast<uint32_t>(x * 8 & 0xF8) << 16 |
                             static_cast<uint32_t>(y * 4 & 0xFC) << 8 |
                             static_cast<uint32_t>((x + y) * 8 & 0xF8));
  return pic;
}

// The first pixel of the surface, read row by row, that is not the picture
// where `at` puts it, or black around it; "" when there is none.
std::string FirstFault(const SDL_Surface* s, const Bitmap& pic, const Placement& at) {
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const bool inside = x >= at.left && x < at.left + at.width && y >= at.top &&
                          y < at.top + at.height;
      const uint32_t want =
          inside ? Mapped(s, pic.Pixel(static_cast<int>(static_cast<long long>(x - at.left) *
                                                        pic.Width() / at.width),
                                       static_cast<int>(static_cast<long long>(y - at.top) *
                                                        pic.Height() / at.height)))
                 : Mapped(s, kBlack);
      if (Raw(s, x, y) != want) return std::to_string(x) + "," + std::to_string(y);
    }
  return "";
}

struct SurfaceCase {
  const char* name;
  Uint32 format;
  Size surface;
  int most;
  Placement at;
};

class PresenterOn : public testing::TestWithParam<SurfaceCase> {};

// The whole picture first, then one changed pixel: only its block is written
// and only its block is reported.
TEST_P(PresenterOn, PlacesEveryPixelThenWritesOnlyTheChange) {
  const SurfaceCase& c = GetParam();
  Surface s = MakeSurface(c.format, c.surface.width, c.surface.height);
  ASSERT_NE(s, nullptr);
  Bitmap pic = Pattern();
  Presenter p;
  ASSERT_TRUE(p.Draw(pic, s.get(), c.most));
  EXPECT_TRUE(p.Whole());
  EXPECT_EQ(FirstFault(s.get(), pic, c.at), "");
  EXPECT_TRUE(p.Shows(pic));

  ASSERT_TRUE(p.Draw(pic, s.get(), c.most));
  EXPECT_FALSE(p.Whole());
  EXPECT_TRUE(p.Rects().empty()) << "nothing changed";

  // Scaled or converted, the presenter keeps its own copy of the picture, so
  // paint over the surface where it should not write again. At 1× in the
  // picture's own format the surface is that copy.
  const int n = c.at.width / 640;
  const bool direct = n == 1 && (c.format == SDL_PIXELFORMAT_ARGB8888 ||
                                 c.format == SDL_PIXELFORMAT_RGB888);
  if (n >= 1 && !direct) SDL_FillRect(s.get(), nullptr, SDL_MapRGB(s->format, 0x12, 0x34, 0x56));
  pic.SetPixel(300, 200, kWhite);
  EXPECT_FALSE(p.Shows(pic));
  ASSERT_TRUE(p.Draw(pic, s.get(), c.most));
  EXPECT_FALSE(p.Whole());
  if (n >= 1) {
    ASSERT_EQ(p.Rects().size(), 1u);
    const SDL_Rect& r = p.Rects()[0];
    EXPECT_EQ(r.x, c.at.left + 300 * n);
    EXPECT_EQ(r.y, c.at.top + 200 * n);
    EXPECT_EQ(r.w, n);
    EXPECT_EQ(r.h, n);
    for (int k = 0; k < n * n; ++k)
      EXPECT_EQ(Raw(s.get(), r.x + k % n, r.y + k / n), Mapped(s.get(), kWhite)) << k;
    EXPECT_EQ(Raw(s.get(), r.x + n, r.y), Mapped(s.get(), direct ? pic.Pixel(301, 200) : 0xFF123456u))
        << "the rest untouched";
  } else {
    ASSERT_LE(p.Rects().size(), 1u);
    EXPECT_EQ(FirstFault(s.get(), pic, c.at), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, PresenterOn,
    testing::Values(
        SurfaceCase{"Argb1x", SDL_PIXELFORMAT_ARGB8888, {640, 480}, 1, {0, 0, 640, 480}},
        SurfaceCase{"Xrgb1xCentred", SDL_PIXELFORMAT_RGB888, {1000, 800}, 1, {180, 160, 640, 480}},
        SurfaceCase{"Argb3x", SDL_PIXELFORMAT_ARGB8888, {1920, 1440}, 3, {0, 0, 1920, 1440}},
        SurfaceCase{"Argb2xOfMost4", SDL_PIXELFORMAT_ARGB8888, {1400, 1000}, 4, {60, 20, 1280, 960}},
        SurfaceCase{"Rgb565At1x", SDL_PIXELFORMAT_RGB565, {640, 480}, 1, {0, 0, 640, 480}},
        SurfaceCase{"Rgb565At2x", SDL_PIXELFORMAT_RGB565, {1280, 960}, 2, {0, 0, 1280, 960}},
        SurfaceCase{"Bgra2x", SDL_PIXELFORMAT_BGRA8888, {1280, 960}, 2, {0, 0, 1280, 960}},
        // Smaller than the picture: shrunk in shape, nearest neighbour.
        SurfaceCase{"ArgbShrunk", SDL_PIXELFORMAT_ARGB8888, {600, 400}, 1 << 16, {33, 0, 533, 400}}),
    [](const testing::TestParamInfo<SurfaceCase>& info) { return std::string(info.param.name); });

// Changed rows next to each other become one rectangle as wide as both
// spans; rows apart stay apart, up to sixteen; beyond that one band.
TEST(Presenter, MergesNeighbouringRowsAndBandsManyRectangles) {
  Surface s = MakeSurface(SDL_PIXELFORMAT_ARGB8888, 640, 480);
  Bitmap pic = Pattern();
  Presenter p;
  ASSERT_TRUE(p.Draw(pic, s.get(), 1));
  pic.SetPixel(10, 5, kWhite);
  pic.SetPixel(20, 5, kWhite);
  pic.SetPixel(30, 6, kWhite);
  pic.SetPixel(7, 100, kWhite);
  ASSERT_TRUE(p.Draw(pic, s.get(), 1));
  ASSERT_EQ(p.Rects().size(), 2u);
  EXPECT_EQ((std::tuple{p.Rects()[0].x, p.Rects()[0].y, p.Rects()[0].w, p.Rects()[0].h}),
            (std::tuple{10, 5, 21, 2}));
  EXPECT_EQ((std::tuple{p.Rects()[1].x, p.Rects()[1].y, p.Rects()[1].w, p.Rects()[1].h}),
            (std::tuple{7, 100, 1, 1}));

  for (int rows : {16, 17}) {
    for (int i = 0; i < rows; ++i) pic.SetPixel(100 + i, 10 + 3 * i, 0xFF000000u | rows << 8 | i);
    ASSERT_TRUE(p.Draw(pic, s.get(), 1));
    if (rows == 16) {
      EXPECT_EQ(p.Rects().size(), 16u);
    } else {
      ASSERT_EQ(p.Rects().size(), 1u);
      const SDL_Rect& band = p.Rects()[0];
      EXPECT_EQ((std::tuple{band.x, band.y, band.w, band.h}),
                (std::tuple{100, 10, 17, 3 * 16 + 1}));
    }
    EXPECT_EQ(FirstFault(s.get(), pic, {0, 0, 640, 480}), "");
  }
}

// Whatever may have changed the surface behind the presenter's back makes
// the next present a whole one: told so, another surface, another size.
TEST(Presenter, RewritesAllAfterInvalidateOrAnotherSurface) {
  Surface s = MakeSurface(SDL_PIXELFORMAT_ARGB8888, 640, 480);
  const Bitmap pic = Pattern();
  Presenter p;
  ASSERT_TRUE(p.Draw(pic, s.get(), 1));
  SDL_FillRect(s.get(), nullptr, 0);
  p.Invalidate();
  EXPECT_FALSE(p.Shows(pic));
  ASSERT_TRUE(p.Draw(pic, s.get(), 1));
  EXPECT_TRUE(p.Whole());
  EXPECT_EQ(FirstFault(s.get(), pic, {0, 0, 640, 480}), "");

  Surface bigger = MakeSurface(SDL_PIXELFORMAT_ARGB8888, 1024, 768);
  ASSERT_TRUE(p.Draw(pic, bigger.get(), 1));
  EXPECT_TRUE(p.Whole());
  EXPECT_EQ(FirstFault(bigger.get(), pic, {192, 144, 640, 480}), "");

  // A copy has the same pixels but is another picture.
  const Bitmap copy = pic;
  EXPECT_FALSE(p.Shows(copy));
  EXPECT_TRUE(p.Shows(pic));
}

// Between whole factors: a picture of flat 2×2 blocks keeps each block's
// inside exact and blends only where blocks meet; a changed pixel rewrites
// only the rows and columns that read it, the same pixels a whole redraw
// gives, in the surface's own format.
TEST(Presenter, SmoothFillBlendsOnlyBlockEdgesAndRedrawsOnlyTheChange) {
  for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB565}) {
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    Surface s = MakeSurface(format, 1280, 800);
    Bitmap pic(640, 480);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        pic.SetPixel(x, y, (x / 2 + y / 2) % 2 ? kWhite : kBlack);
    Presenter p;
    ASSERT_TRUE(p.Draw(pic, s.get(), 1 << 16, PictureFill::Auto));
    EXPECT_TRUE(p.Whole());
    const Placement at{107, 0, 1066, 800};
    EXPECT_EQ(FitPicture({1280, 800}, {640, 480}, 1 << 16, PictureFill::Auto), at);
    EXPECT_EQ(Raw(s.get(), 106, 400), Mapped(s.get(), kBlack)) << "black beside it";
    // 2×2 source blocks are 3.33 target pixels: their centres stay pure.
    int pure = 0, blended = 0;
    for (int x = at.left; x < at.left + at.width; ++x) {
      const uint32_t v = Raw(s.get(), x, 400);
      if (v == Mapped(s.get(), kWhite) || v == Mapped(s.get(), kBlack))
        ++pure;
      else
        ++blended;
    }
    EXPECT_GT(pure, 2 * blended) << "blurred, not sharp";
    EXPECT_GT(blended, 0) << "not smoothed";

    Surface again = MakeSurface(format, 1280, 800);
    pic.SetPixel(300, 200, 0xFFFF0000u);
    ASSERT_TRUE(p.Draw(pic, s.get(), 1 << 16, PictureFill::Auto));
    EXPECT_FALSE(p.Whole());
    ASSERT_FALSE(p.Rects().empty());
    SDL_Rect band = p.Rects()[0];
    for (const SDL_Rect& r : p.Rects()) SDL_UnionRect(&band, &r, &band);
    EXPECT_LE(band.w, 4);
    EXPECT_LE(band.h, 4);
    EXPECT_GE(band.x, at.left + 300 * 1066 / 640 - 2);
    Presenter whole;
    ASSERT_TRUE(whole.Draw(pic, again.get(), 1 << 16, PictureFill::Auto));
    for (int y = 0; y < 800; ++y)
      for (int x = 0; x < 1280; ++x)
        ASSERT_EQ(Raw(s.get(), x, y), Raw(again.get(), x, y)) << x << "," << y;
  }
}

TEST(Presenter, AnEmptyPictureWritesNothing) {
  Surface s = MakeSurface(SDL_PIXELFORMAT_ARGB8888, 64, 48);
  Presenter p;
  ASSERT_TRUE(p.Draw(Bitmap(), s.get(), 1));
  EXPECT_FALSE(p.Whole());
  EXPECT_TRUE(p.Rects().empty());
  EXPECT_EQ(Raw(s.get(), 0, 0), Mapped(s.get(), 0xFF123456u));
}

}  // namespace
}  // namespace tilkana
