// SPDX-License-Identifier: MIT
// The SDL face and the fake held to one contract where both can be tried
// alike: a display without the game's mode (SDL's dummy driver, like Xvfb)
// is covered at the picture's size only, keeps its own size meanwhile, and
// is left again.
#include <gtest/gtest.h>

#include <memory>

#include "platform/fake/fake_platform.h"
#include "platform/sdl/sdl_display.h"
#include "sdl_video_session.h"

namespace tilkana {
namespace {

struct FakeFace {
  FakeFace() { fake.hasGameMode = false; }
  Display& display() { return fake; }
  FakePlatform fake{"/tmp/tilkana-display-contract/"};
};

struct SdlFace {
  Display& display() { return d; }
  SdlWindow w;
  SdlDisplay d{w};
};

template <typename Face>
class DisplayContract : public SdlVideoSession {};

using Faces = testing::Types<FakeFace, SdlFace>;
class FaceNames {
 public:
  template <typename T>
  static std::string GetName(int) {
    return std::is_same_v<T, FakeFace> ? "Fake" : "Sdl";
  }
};
TYPED_TEST_SUITE(DisplayContract, Faces, FaceNames);

TYPED_TEST(DisplayContract, WithoutTheModeThePictureSizeCoversTheDesktopAndIsLeft) {
  auto face = std::make_unique<TypeParam>();
  Display& d = face->display();
  const Size desktop = d.ScreenSize();
  EXPECT_EQ(desktop, (Size{1024, 768}));
  EXPECT_EQ(d.BitsPerPixel(), 32);
  EXPECT_EQ(d.FullScreenNow(), FullScreenWay::None);

  EXPECT_EQ(d.EnterFullScreen({800, 600}, 32), FullScreenWay::None) << "no such mode, no cover";
  EXPECT_EQ(d.FullScreenNow(), FullScreenWay::None);
  EXPECT_EQ(d.EnterFullScreen({640, 480}, 32), FullScreenWay::Covering);
  EXPECT_EQ(d.FullScreenNow(), FullScreenWay::Covering);
  EXPECT_EQ(d.ScreenSize(), desktop) << "covering keeps the desktop's mode";

  EXPECT_TRUE(d.LeaveFullScreen());
  EXPECT_EQ(d.FullScreenNow(), FullScreenWay::None);
  EXPECT_EQ(d.ScreenSize(), desktop);
  EXPECT_TRUE(d.LeaveFullScreen()) << "leaving twice is harmless";
}

}  // namespace
}  // namespace tilkana
