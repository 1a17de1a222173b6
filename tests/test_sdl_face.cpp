// SPDX-License-Identifier: MIT
// The SDL face on SDL's dummy video driver: bitmap files of every depth the
// game may meet, broken files, the window's picture, display modes, input
// without a joystick, and the message pump.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bmp/bmp_writer.h"
#include "platform/error.h"
#include "platform/sdl/image_file.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_window.h"
#include "sdl_video_session.h"

namespace tilkana {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kGreen = 0x00FF00, kNearGreen = 0x00FE00, kWhiteRgb = 0xFFFFFF,
                   kBlackRgb = 0x000000, kRed = 0xFF0000, kBlue = 0x0000FF;

// A Windows bitmap of a colour pattern; palette depths get the colours as their palette.
Bytes MakeBmp(int bits, int w, int h, const std::vector<uint32_t>& colours, bool topDown = false) {
  // Row y starts 2 * y places further into the colour list, so with six colours and three rows the
  // first colours are numbers 0, 2 and 4. A picture loaded upside down therefore fails the pixel
  // checks. With two colours each row is the same, and only the order within a row is tested.
  std::vector<uint32_t> rgb;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) rgb.push_back(colours[(x + 2 * y) % colours.size()]);
  // Depths of 8 bits or less store palette indexes, so each colour in the pattern has to be in the
  // palette passed along. The 24 and 32 bit files hold the colours themselves and get an empty
  // one.
  return bmp::Encode(
      w, h, rgb,
      {.bits = bits, .palette = bits <= 8 ? colours : std::vector<uint32_t>{}, .topDown = topDown});
}

// The colours must fit the depth: two at 1 bit, at most sixteen at 4 bits, at most 256 at 8 bits.
struct DepthCase {
  int bits;
  std::vector<uint32_t> colours;
  bool topDown;
};

class BitmapDepth : public testing::TestWithParam<DepthCase> {};

TEST_P(BitmapDepth, ColoursComeBackExactWithFullAlpha) {
  const DepthCase& c = GetParam();
  // BMP rows are filled up to a multiple of four bytes. Seven 24-bit pixels take 21 bytes and are
  // stored in 24, so a loader that forgets the filling shifts the second row and those after it.
  const int w = 7, h = 3;  // an odd width pads every row
  const Bytes file = MakeBmp(c.bits, w, h, c.colours, c.topDown);
  const Bitmap bmp = LoadBitmapMemory(file.data(), file.size());
  ASSERT_EQ(bmp.Width(), w);
  ASSERT_EQ(bmp.Height(), h);
  // The expected colour is worked out with the same index formula as in MakeBmp; the two must be
  // changed together.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      EXPECT_EQ(bmp.Pixel(x, y), 0xFF000000u | c.colours[(x + 2 * y) % c.colours.size()])
          << x << "," << y;
}

// The first two colours differ by one step of green, so a load that rounds colours or merges close
// ones is caught.
const std::vector<uint32_t> kSix{kGreen, kNearGreen, kWhiteRgb, kBlackRgb, kRed, kBlue};

INSTANTIATE_TEST_SUITE_P(Depths, BitmapDepth,
                         testing::Values(DepthCase{1, {kBlackRgb, kWhiteRgb}, false},
                                         DepthCase{4, kSix, false}, DepthCase{8, kSix, false},
                                         DepthCase{24, kSix, false}, DepthCase{32, kSix, false},
                                         DepthCase{24, kSix, true}),
                         [](const auto& info) {
                           // Test names within a suite must be unique and made of letters, digits
                           // or underscores. The suffix keeps the two 24-bit cases apart: 24bit
                           // and 24bitTopDown.
                           return std::to_string(info.param.bits) + "bit" +
                                  (info.param.topDown ? "TopDown" : "");
                         });

TEST(BitmapFile, RunLengthEightBit) {
  Bytes b = MakeBmp(8, 3, 2, {kGreen, kWhiteRgb, kBlackRgb});
  // The length becomes 1078 bytes: 14 for the file header, 40 for the info header and 1024 for 256
  // palette entries of four bytes. The compressed runs are then appended straight after the
  // palette.
  b.resize(14 + 40 + 4 * 256);
  b[30] = 1;  // BI_RLE8
  // Bottom row black ×3, top row green ×2 then white; then the end mark.
  const Bytes rle{3, 2, 0, 0, 2, 0, 1, 1, 0, 0, 0, 1};
  // The bytes are read in pairs of count and palette index: 3,2 is three black pixels, 2,0 two
  // green and 1,1 one white. A count of zero is a command: 0,0 ends the row and 0,1 ends the
  // picture.
  b.insert(b.end(), rle.begin(), rle.end());
  const Bitmap bmp = LoadBitmapMemory(b.data(), b.size());
  ASSERT_EQ(bmp.Width(), 3);
  EXPECT_EQ(bmp.Pixel(0, 0), kKeyGreen);
  EXPECT_EQ(bmp.Pixel(1, 0), kKeyGreen);
  EXPECT_EQ(bmp.Pixel(2, 0), kWhite);
  // The file stores its bottom row first, while y counts from the top here, so the first run in
  // the file is found at y = 1.
  EXPECT_EQ(bmp.Pixel(1, 1), kBlack);
}

std::string TempPath(const std::string& name) {
  return testing::TempDir() + "tilkana_sdl_face_" + name;
}

void WriteFile(const std::string& path, const Bytes& b) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  // ASSERT_NE only leaves this helper, which is why it must return void; the calling test carries
  // on and then fails on the missing file.
  ASSERT_NE(f, nullptr);
  std::fwrite(b.data(), 1, b.size(), f);
  std::fclose(f);
}

// Turns the outcome of a load into a string that can be compared. Success gives a marker text, so
// a file that loads by mistake shows up as a mismatch. Exceptions other than GameError pass
// through and fail the test.
std::string ErrorOf(const std::string& path) {
  try {
    LoadBitmapFile(path);
  } catch (const GameError& e) {
    return e.what();
  }
  return "(loaded)";
}

std::string ErrorOf(const Bytes& b) {
  try {
    LoadBitmapMemory(b.data(), b.size());
  } catch (const GameError& e) {
    return e.what();
  }
  return "(loaded)";
}

TEST(BitmapFile, SavedBySdlLoadsFromDisk) {
  // SDL writes an ARGB surface as a 32-bit file with alpha; ours is forced opaque.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  // The alpha bytes run from 0 to 0xFF with values between, so the test covers clear, partly clear
  // and solid pixels.
  const uint32_t in[8] = {0x0000FF00, 0x8000FE00, 0xFFFFFFFF, 0x00000000,
                          0xFF123456, 0x01FF0000, 0x000000FF, 0x7F808080};
  // Rows are reached through the surface's pitch, since SDL may make a row longer than width times
  // four bytes.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
          in[y * 4 + x];
  const std::string path = TempPath("saved.bmp");
  ASSERT_EQ(SDL_SaveBMP(s, path.c_str()), 0) << SDL_GetError();
  SDL_FreeSurface(s);
  const Bitmap bmp = LoadBitmapFile(path);
  ASSERT_EQ(bmp.Width(), 4);
  ASSERT_EQ(bmp.Height(), 2);
  // Index 5 is pixel (1, 1): 0x01FF0000 was saved and 0xFFFF0000 must come back.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(bmp.Pixel(i % 4, i / 4), in[i] | 0xFF000000u) << i;
  std::remove(path.c_str());
}

// Like ErrorOf for a path, but returns the detail text that GameError carries beside its message.
std::string DetailOf(const std::string& path) {
  try {
    LoadBitmapFile(path);
  } catch (const GameError& e) {
    return e.detail();
  }
  return "(loaded)";
}

TEST(BitmapFile, CannotOpenNamesThePathAndTheLogLineTheReason) {
  const std::string missing = TempPath("no_such.lc");
  EXPECT_EQ(ErrorOf(missing), "ファイル " + missing + " は開けません");
  EXPECT_EQ(DetailOf(missing), "No such file or directory");
  // A directory exists but is no picture file. The message is the same as for a missing path, and
  // only the detail tells the two cases apart.
  EXPECT_EQ(ErrorOf(testing::TempDir()), "ファイル " + testing::TempDir() + " は開けません");
  EXPECT_EQ(DetailOf(testing::TempDir()), "not a regular file");
}

TEST(BitmapFile, BrokenContentIsInvalid) {
  const std::string invalid = InvalidBitmapError().what();
  const Bytes good = MakeBmp(24, 64, 16, kSix);
  // The undamaged file has to load first; otherwise the failures below would prove nothing about
  // the damage.
  ASSERT_EQ(ErrorOf(good), "(loaded)");
  // The cuts fall at an empty file, inside and just after the 14-byte file header, inside the info
  // header, where the pixels start at 54, after one full row of 64 * 3 = 192 bytes, and one byte
  // short of the end. Even a single missing byte makes the file invalid.
  for (size_t cut : {size_t{0}, size_t{1}, size_t{2}, size_t{13}, size_t{14}, size_t{30},
                     size_t{54}, size_t{54 + 192}, good.size() - 1})
    EXPECT_EQ(ErrorOf(Bytes(good.begin(), good.begin() + cut)), invalid) << "cut at " << cut;

  const std::string text = "This is not a picture at all, just some words.";
  EXPECT_EQ(ErrorOf(Bytes(text.begin(), text.end())), invalid);

  Bytes huge = good;  // a header asking for 100000×100000 pixels
  // Width is stored at offset 18 and height at 22, low byte first: A0 86 01 00 is 0x000186A0,
  // which is 100000.
  huge[18] = 0xA0, huge[19] = 0x86, huge[20] = 0x01, huge[21] = 0;
  huge[22] = 0xA0, huge[23] = 0x86, huge[24] = 0x01, huge[25] = 0;
  EXPECT_EQ(ErrorOf(huge), invalid);
  Bytes negativeWidth = good;
  // Byte 21 is the top byte of the width. 64 becomes 0xFF000040, a negative number when read as
  // signed.
  negativeWidth[21] = 0xFF;
  EXPECT_EQ(ErrorOf(negativeWidth), invalid);
  Bytes depth = good;  // 7 bits a pixel
  depth[28] = 7;
  EXPECT_EQ(ErrorOf(depth), invalid);

  const std::string truncated = TempPath("truncated.lc");
  // A hundred bytes hold the whole 54-byte header and 46 bytes of pixels, so the file opens and
  // its content is at fault. The message is then the same as for a picture in memory.
  WriteFile(truncated, Bytes(good.begin(), good.begin() + 100));
  EXPECT_EQ(ErrorOf(truncated), invalid);
  std::remove(truncated.c_str());
}

TEST(BitmapFile, DamagedBytesNeverCrash) {
  // The fixed seed gives the same damage on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  Bytes rle = MakeBmp(8, 3, 2, {kGreen, kWhiteRgb});
  rle.resize(14 + 40 + 4 * 256);
  rle[30] = 1;
  // The same layout of runs as in RunLengthEightBit, but using only indexes 0 and 1, because this
  // palette is built from two colours.
  for (uint8_t v : {3, 1, 0, 0, 2, 0, 1, 1, 0, 0, 0, 1}) rle.push_back(v);
  for (const Bytes& seed :
       {MakeBmp(4, 9, 5, kSix), MakeBmp(8, 9, 5, kSix), rle, MakeBmp(32, 9, 5, kSix)}) {
    for (int round = 0; round < 1500; ++round) {
      Bytes b = seed;
      const int flips = 1 + static_cast<int>(rng() % 6);
      // One to six bytes are overwritten anywhere in the file, headers included. A place may be
      // hit twice, or get the value it already had.
      for (int i = 0; i < flips; ++i) b[rng() % b.size()] = static_cast<uint8_t>(rng());
      // Both outcomes are accepted: a bitmap of at most 16384 pixels each way, or a GameError.
      // Another kind of exception fails the test.
      try {
        const Bitmap bmp = LoadBitmapMemory(b.data(), b.size());
        EXPECT_LE(bmp.Width(), 16384);
        EXPECT_LE(bmp.Height(), 16384);
      } catch (const GameError&) {
      }
    }
  }
}

class SdlVideo : public SdlVideoSession {};

// Red holds the low byte of x and blue that of y, so pixel (300, 200) is 0xFF2C00C8. Green stays
// zero, which makes the key green and white corners unique and lets them mark where the picture
// begins and ends.
Bitmap TestPicture() {
  Bitmap pic(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) pic.SetPixel(x, y, 0xFF000000u | (x & 0xFF) << 16 | (y & 0xFF));
  pic.SetPixel(0, 0, kKeyGreen);
  pic.SetPixel(639, 479, kWhite);
  return pic;
}

TEST_F(SdlVideo, WindowShowsThePictureAndCentresItOnALargerScreen) {
  SdlWindow w;
  int cw = 0, ch = 0;
  SDL_GetWindowSize(w.Handle(), &cw, &ch);
  EXPECT_EQ(cw, 640);
  EXPECT_EQ(ch, 480);
  EXPECT_STREQ(SDL_GetWindowTitle(w.Handle()), "Tilkana");
  EXPECT_EQ(SDL_GetWindowFlags(w.Handle()) & SDL_WINDOW_RESIZABLE, 0u);

  const Bitmap pic = TestPicture();
  w.Repaint(pic);
  EXPECT_EQ(Shown(w, 0, 0), kKeyGreen);
  EXPECT_EQ(Shown(w, 639, 479), kWhite);
  EXPECT_EQ(Shown(w, 300, 200), pic.Pixel(300, 200));

  // The covering layout on a 1024×768 screen.
  w.SetBorder(false);
  w.SetPosition(0, 0);
  w.SetOuterSize(1024, 768);
  EXPECT_EQ(w.OuterSize().width, 1024);  // no borders without a window manager
  EXPECT_EQ(w.OuterSize().height, 768);
  w.ProcessMessages();  // the size change repaints what was shown last
  // The picture is centred: (1024 - 640) / 2 = 192 and (768 - 480) / 2 = 144. The area around it
  // must be black.
  EXPECT_EQ(Shown(w, 192, 144), kKeyGreen);
  EXPECT_EQ(Shown(w, 192 + 639, 144 + 479), kWhite);
  EXPECT_EQ(Shown(w, 10, 10), kBlack);
  EXPECT_EQ(Shown(w, 1023, 767), kBlack);

  w.SetClientSize(640, 480);
  w.Repaint(pic);
  EXPECT_EQ(Shown(w, 0, 0), kKeyGreen);
}

TEST_F(SdlVideo, MessagesCloseAndWait) {
  SdlWindow w;
  struct Listener : WindowListener {
    bool TakeEvent(const SDL_Event& e) override {
      offered.push_back(e.type);
      return e.type == SDL_USEREVENT;  // the player's own event stops here
    }
    void EventsDone() override { ++pumps; }
    std::vector<Uint32> offered;
    int pumps = 0;
  } listener;
  // SetListener hands back the listener that was set before, which is null on a new window.
  EXPECT_EQ(w.SetListener(&listener), nullptr);
  std::vector<Uint32>& offered = listener.offered;
  const int& pumps = listener.pumps;
  w.ProcessMessages();
  EXPECT_EQ(pumps, 1);
  EXPECT_FALSE(w.CloseRequested());

  // A pending message makes WaitMessage return and is still there afterwards.
  SDL_Event user{};
  user.type = SDL_USEREVENT;
  SDL_PushEvent(&user);
  const Uint64 start = SDL_GetTicks64();
  w.WaitMessage();
  EXPECT_LT(SDL_GetTicks64() - start, 50u);
  // Dropping what earlier pumps offered makes the count below cover this pump alone. Had
  // WaitMessage consumed the event, the count would be zero.
  offered.clear();
  w.ProcessMessages();
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0], static_cast<Uint32>(SDL_USEREVENT));
  EXPECT_FALSE(w.CloseRequested());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // The listener returns false for this type, so the event goes on to the window, which records
  // the request.
  SDL_PushEvent(&quit);
  w.ProcessMessages();
  EXPECT_TRUE(w.CloseRequested());
}

TEST_F(SdlVideo, WindowCloseEventAndCloseCall) {
  SdlWindow a;
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  // The event must carry this window's ID, as SDL close events are addressed to one window.
  close.window.windowID = SDL_GetWindowID(a.Handle());
  SDL_PushEvent(&close);
  a.ProcessMessages();
  EXPECT_TRUE(a.CloseRequested());
  a.Close();
  EXPECT_TRUE(a.CloseRequested());
  EXPECT_NE(a.ExecutablePath().find('/'), std::string::npos);
  EXPECT_EQ(a.ExecutablePath().front(), '/');
}

TEST_F(SdlVideo, WithoutTheModeTheDesktopIsCoveredWithThePictureScaled) {
  // The dummy display has only its 1024×768 mode, like Xvfb: the desktop
  // keeps its mode and the picture is centred on it.
  SdlWindow w;
  SdlDisplay d(w);
  EXPECT_EQ(d.ScreenSize(), (Size{1024, 768}));
  EXPECT_EQ(d.BitsPerPixel(), 32);
  EXPECT_EQ(d.FullScreenNow(), FullScreenWay::None);
  // A size other than the picture's is refused and leaves the window as it was; 640×480 is then
  // accepted as Covering.
  EXPECT_EQ(d.EnterFullScreen({800, 600}, 32), FullScreenWay::None);
  EXPECT_EQ(SDL_GetWindowFlags(w.Handle()) & SDL_WINDOW_FULLSCREEN, 0u);
  ASSERT_EQ(d.EnterFullScreen({640, 480}, 32), FullScreenWay::Covering);
  EXPECT_EQ(d.FullScreenNow(), FullScreenWay::Covering);
  EXPECT_EQ(d.ScreenSize(), (Size{1024, 768})) << "the mode is the desktop's own";
  const Bitmap pic = TestPicture();
  w.Repaint(pic);
  EXPECT_EQ(Shown(w, 192, 144), kKeyGreen);
  EXPECT_EQ(Shown(w, 192 + 639, 144 + 479), kWhite);
  // Column 191 is the last one left of the picture, so this catches a picture placed one pixel too
  // far left.
  EXPECT_EQ(Shown(w, 191, 144), kBlack);
  EXPECT_TRUE(d.LeaveFullScreen());
  EXPECT_EQ(d.FullScreenNow(), FullScreenWay::None);
  EXPECT_EQ(SDL_GetWindowFlags(w.Handle()) & SDL_WINDOW_FULLSCREEN, 0u);
  EXPECT_EQ(d.ScreenSize().width, 1024);
}

// A compositor places a window by the size it is first shown at, and on
// Wayland the game cannot move it after: it shows only once scaled.
TEST_F(SdlVideo, TheWindowIsFirstShownAtItsScaledSize) {
  SdlWindow w;
  w.SetScale(2);
  // Setting the scale does not show the window; the first ProcessMessages does, by which time the
  // size is 1280×960.
  EXPECT_FALSE(SDL_GetWindowFlags(w.Handle()) & SDL_WINDOW_SHOWN);
  w.ProcessMessages();
  EXPECT_TRUE(SDL_GetWindowFlags(w.Handle()) & SDL_WINDOW_SHOWN);
  int cw = 0, ch = 0;
  SDL_GetWindowSize(w.Handle(), &cw, &ch);
  EXPECT_EQ(cw, 1280);
  EXPECT_EQ(ch, 960);
}

TEST_F(SdlVideo, ScaledWindowShowsWholeBlocksAndOnlyChangedRowsChange) {
  SdlWindow w;
  w.SetScale(3);
  int cw = 0, ch = 0;
  SDL_GetWindowSize(w.Handle(), &cw, &ch);
  EXPECT_EQ(cw, 1920);
  EXPECT_EQ(ch, 1440);
  Bitmap pic = TestPicture();
  w.Repaint(pic);
  // k runs over the 3×3 block that picture pixel (0, 0) fills. Column 3 already belongs to pixel
  // (1, 0).
  for (int k = 0; k < 9; ++k) EXPECT_EQ(Shown(w, k % 3, k / 3), kKeyGreen) << k;
  EXPECT_EQ(Shown(w, 3, 0), pic.Pixel(1, 0));
  EXPECT_EQ(Shown(w, 1919, 1439), kWhite);
  EXPECT_EQ(Shown(w, 3 * 300 + 2, 3 * 200 + 1), pic.Pixel(300, 200));
  // A changed pixel shows; the rest stays.
  pic.SetPixel(300, 200, kKeyGreen);
  w.Repaint(pic);
  // Pixel (300, 200) covers columns 900 to 902 and rows 600 to 602. Column 903 is the next pixel
  // and must keep its old colour.
  EXPECT_EQ(Shown(w, 900, 600), kKeyGreen);
  EXPECT_EQ(Shown(w, 902, 602), kKeyGreen);
  EXPECT_EQ(Shown(w, 903, 600), pic.Pixel(301, 200));
  w.SetScale(9);  // at most 4
  SDL_GetWindowSize(w.Handle(), &cw, &ch);
  // A scale of 9 is held to 4, and 4 * 640 = 2560.
  EXPECT_EQ(cw, 2560);
  w.SetScale(1);
  w.Repaint(pic);
  EXPECT_EQ(Shown(w, 300, 200), kKeyGreen);
  EXPECT_EQ(Shown(w, 639, 479), kWhite);
}

TEST_F(SdlVideo, NoJoystickAndNoKeysHeld) {
  SdlInput in;
  JoyCaps caps;
  JoyInfo info;
  // Zero means success in these calls, so both must return something else when no joystick is
  // there.
  EXPECT_NE(in.JoyGetDevCaps(caps), 0);
  EXPECT_NE(in.JoyGetPos(info), 0);
  for (VKey k : {VKey::Numpad8, VKey::Up, VKey::Numpad2, VKey::Down, VKey::Numpad4, VKey::Left,
                 VKey::Numpad6, VKey::Right, VKey::Z, VKey::X, VKey::Return, VKey::KeypadEnter,
                 VKey::Space, VKey::Escape})
    EXPECT_FALSE(in.KeyHeld(k));
}

// A joystick attached through SDL's virtual joystick API, no device needed:
// a plain stick read by axes, hat and buttons, and a game controller read by
// its standard mapping. Both are seen as the game's JOYINFO.
struct VirtualPad {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* what;
  SDL_JoystickType type;
  int axes, buttons, hats;
  int up;  // the button that is the D-pad's up, or -1 for the hat
};

// WithParamInterface adds the parameter without a second testing::Test base, which TestWithParam
// would bring in beside the one from SdlVideo.
class VirtualJoystick : public SdlVideo, public testing::WithParamInterface<VirtualPad> {};

TEST_P(VirtualJoystick, AxesPadAndButtonsReachTheGame) {
  const VirtualPad& pad = GetParam();
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  const int index = SDL_JoystickAttachVirtual(pad.type, pad.axes, pad.buttons, pad.hats);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* handle = SDL_JoystickOpen(index);  // to move its controls
  ASSERT_NE(handle, nullptr) << SDL_GetError();
  {
    // The inner scope destroys the SdlInput before the joystick subsystems are shut down at the
    // end of the test.
    SdlInput in;
    JoyCaps caps;
    ASSERT_EQ(in.JoyGetDevCaps(caps), 0);
    EXPECT_EQ(caps.wXmax, 65535u);
    JoyInfo info;
    ASSERT_EQ(in.JoyGetPos(info), 0);
    // SDL axes run from -32768 to 32767 and the game's from 0 to 65535, so a resting axis at 0
    // lands near 32768. The tolerance leaves room for rounding.
    EXPECT_NEAR(info.wXpos, 32768.0, 2.0) << "centred";
    EXPECT_NEAR(info.wYpos, 32768.0, 2.0);
    EXPECT_EQ(info.wButtons, 0u);

    SDL_JoystickSetVirtualAxis(handle, 0, -32768);
    SDL_JoystickSetVirtualAxis(handle, 1, 32767);
    SDL_JoystickSetVirtualButton(handle, 0, 1);
    // SDL applies virtual control values at its next joystick update. The test asks for none
    // itself, so JoyGetPos has to see that the state is fresh.
    ASSERT_EQ(in.JoyGetPos(info), 0);
    EXPECT_EQ(info.wXpos, 0u) << "left";
    EXPECT_EQ(info.wYpos, 65535u) << "down";
    EXPECT_EQ(info.wButtons, JOY_BUTTON1) << "confirm";

    // The pad decides over the stick; the second button steps back.
    if (pad.up < 0)
      SDL_JoystickSetVirtualHat(handle, 0, SDL_HAT_UP);
    else
      SDL_JoystickSetVirtualButton(handle, pad.up, 1);
    SDL_JoystickSetVirtualButton(handle, 0, 0);
    SDL_JoystickSetVirtualButton(handle, 1, 1);
    // Axis 1 is still pushed fully down, so a wYpos of 0 can only come from the pad. Button 0 was
    // released, which leaves JOY_BUTTON2 alone in the mask.
    ASSERT_EQ(in.JoyGetPos(info), 0);
    EXPECT_EQ(info.wYpos, 0u) << "up on the pad";
    EXPECT_EQ(info.wButtons, JOY_BUTTON2);

    SDL_JoystickClose(handle);
    handle = nullptr;
    SDL_JoystickDetachVirtual(index);
    // After the detach, JoyGetPos must report failure instead of repeating the last position.
    EXPECT_NE(in.JoyGetPos(info), 0) << "unplugged";
  }
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
}

// The plain stick has a hat and no pad buttons, hence -1. The controller has no hat; its buttons
// follow SDL's controller numbering, so the D-pad constant serves directly as the virtual button
// number.
INSTANTIATE_TEST_SUITE_P(
    Pads, VirtualJoystick,
    testing::Values(VirtualPad{"PlainStick", SDL_JOYSTICK_TYPE_ARCADE_STICK, 2, 2, 1, -1},
                    VirtualPad{"GameController", SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0,
                               SDL_CONTROLLER_BUTTON_DPAD_UP}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SdlVideo, ClockCountsMilliseconds) {
  SdlClock c;
  const uint32_t t0 = c.GetTickCount();
  c.Sleep(20);
  // Only a lower bound is checked, since a sleep may last longer than asked on a busy machine.
  EXPECT_GE(TicksSince(c.GetTickCount(), t0), 20u);
  EXPECT_GT(c.CalendarTime(), 1600000000);
}

}  // namespace
}  // namespace tilkana
