// SPDX-License-Identifier: MIT
// The SDL face's messages: which video drivers count as a display, the
// locale the system's box is drawn in, and the box drawn in the game's own
// window (on SDL's dummy driver, its events pushed by hand).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/box_locale.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/text_renderer.h"
#include "platform/sdl/video_driver.h"
#include "platform/sdl/window_box.h"
#include "sdl_video_session.h"

namespace tilkana {
namespace {

// Checks how a missing display is recognised and worded, how the locale is switched for the
// system's box, and how the in-window box is drawn and ended. The driver, picture and key tests
// feed tables, text or event lists straight to the functions, with no window open. The last tests
// join the pieces on a real SdlWindow: they queue SDL events first and then call ShowBoxInWindow,
// so the box finds its ending already waiting. The locale tests change the process environment, so
// their fixture has to restore it.
TEST(VideoDriver, AScreenlessDriverCountsOnlyWhenAskedForByName) {
  struct Case {
    std::string driver, requested;
    bool refused;
  };
  // A request is split at commas and matched by whole name, ignoring case: "x11,offscreen" admits
  // offscreen and "DUMMY" admits dummy, but "dummyx" does not. Drivers with a screen pass without
  // being asked for.
  const Case cases[] = {
      {"x11", "", false},        {"wayland", "", false},
      {"KMSDRM", "", false},     {"offscreen", "", true},
      {"dummy", "", true},       {"evdev", "", true},
      {"dummy", "dummy", false}, {"offscreen", "x11,offscreen", false},
      {"dummy", "DUMMY", false}, {"offscreen", "x11", true},
      {"dummy", "dummyx", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RefuseHeadless(c.driver, {c.requested, "", "", ""}).has_value(), c.refused)
        << c.driver << " with SDL_VIDEODRIVER=" << c.requested;
  }
}

TEST(VideoDriver, TheLineSaysWhatWasMissing) {
  EXPECT_EQ(NoDisplayText({"", "", "", ""}),
            "no display to show the game on: DISPLAY is not set and there is no Wayland session");
  // A variable that is set is quoted with its value, to tell a dead display from an absent one.
  // The directory in the fourth field does not reach the text.
  EXPECT_EQ(NoDisplayText({"", ":7", "wayland-1", "/run/user/0"}),
            "no display to show the game on: DISPLAY=:7 does not answer and "
            "WAYLAND_DISPLAY=wayland-1 does not answer");
}

TEST(VideoDriver, OnlyDriversWithAScreenAreTriedAndWaylandOnlyWhereItsSocketCanBe) {
  const std::vector<std::string> all = {"x11", "wayland", "KMSDRM", "offscreen", "dummy", "evdev"};
  EXPECT_EQ(ScreenDrivers(all, {"", ":0", "", "/run/user/1000"}), "x11,wayland,KMSDRM");
  // With neither a socket name nor a runtime directory, wayland is dropped. In the next case an
  // absolute socket path is enough without the directory, and x11 stays although DISPLAY is empty.
  EXPECT_EQ(ScreenDrivers(all, {"", ":0", "", ""}), "x11,KMSDRM");
  EXPECT_EQ(ScreenDrivers(all, {"", "", "/tmp/wl", ""}), "x11,wayland,KMSDRM");
  EXPECT_EQ(ScreenDrivers({"offscreen", "dummy"}, {"", "", "", ""}), "");
}

// Sets the locale variables for one case and puts the old ones back.
class LocaleEnv : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* v = getenv(name);
      // The value is copied because a later setenv or unsetenv may invalidate getenv's pointer.
      // Nullopt keeps an unset variable apart from an empty one.
      saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  void TearDown() override {
    // saved_ runs parallel to kNames, so both must keep the same order.
    for (size_t i = 0; i < std::size(kNames); ++i) Set(kNames[i], saved_[i]);
  }
  static void Set(const char* name, const std::optional<std::string>& v) {
    if (v)
      setenv(name, v->c_str(), 1);
    else
      unsetenv(name);
  }
  static std::optional<std::string> Get(const char* name) {
    const char* v = getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  }
  static constexpr const char* kNames[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(LocaleEnv, TheBoxGetsAUtf8LocaleOnlyWhenTheEnvironmentHasNone) {
  using O = std::optional<std::string>;
  struct Case {
    O lcAll, lcCtype, lang;
    bool switched;
  };
  const Case cases[] = {
      {{}, {}, {}, true},             // LANG unset: the POSIX locale
      {{}, {}, "C", true},            //
      {{}, {}, "C.UTF-8", false},     //
      {{}, "C.UTF-8", "C", false},    // LC_CTYPE decides the characters
      {"C", {}, "C.UTF-8", true},     // LC_ALL outranks LANG
      {{}, {}, "xx_YY.UTF-8", true},  // not installed: SDL would get C
  };
  for (const Case& c : cases) {
    Set("LC_ALL", c.lcAll);
    Set("LC_CTYPE", c.lcCtype);
    Set("LANG", c.lang);
    {
      // The inner braces matter: the destructor puts LC_ALL back, so the switched state is checked
      // inside them and the restored one after.
      Utf8LocaleForBox box;
      // The switch goes through LC_ALL because it outranks the other two. Without a switch it must
      // stay as it was, even unset.
      EXPECT_EQ(Get("LC_ALL"), c.switched ? O("C.UTF-8") : c.lcAll) << c.lang.value_or("-");
      EXPECT_TRUE(EnvironmentLocaleIsUtf8());
    }
    EXPECT_EQ(Get("LC_ALL"), c.lcAll) << "put back";
    EXPECT_EQ(Get("LANG"), c.lang);
  }
}

// The right and bottom edges are exclusive, so {0, 0, 40, 480} covers 40 * 480 pixels.
int Count(const Bitmap& b, const Rect& r, uint32_t color) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += b.Pixel(x, y) == color;
  return n;
}

// Rows of the box's face (left of the button) that hold text.
int TextRows(const Bitmap& b) {
  // The surroundings of the box are black like its text, so a row counts only if its pixel at x =
  // 45 has this face colour. Black is then sought from x = 56 to 219.
  constexpr uint32_t kFace = 0xFFF0F0F0u;
  int rows = 0;
  for (int y = 0; y < b.Height(); ++y)
    rows += b.Pixel(45, y) == kFace && Count(b, {56, y, 220, y + 1}, kBlack) > 0;
  return rows;
}

TEST(WindowBoxPicture, TheTextIsWrappedInsideTheBoxAndCutWhereItWouldLeaveIt) {
  FontTextRenderer text;
  const Bitmap one = DrawBoxPicture(text, "Tilkana", "ビットマップイメージが不正です");
  EXPECT_GT(TextRows(one), 10);
  EXPECT_LT(TextRows(one), 25) << "one line";

  std::string longText;
  for (int i = 0; i < 40; ++i)
    longText += "ファイル /tmp/ずっと長い名前/lc/mo0" + std::to_string(i) + ".lc ";
  const Bitmap many = DrawBoxPicture(text, "Tilkana", longText);
  EXPECT_GT(TextRows(many), 200) << "many lines";
  EXPECT_EQ(Count(many, {0, 0, 40, 480}, kBlack), 40 * 480) << "nothing left of the box";
  EXPECT_EQ(Count(many, {600, 0, 640, 480}, kBlack), 40 * 480) << "nothing right of it";
  EXPECT_EQ(Count(many, {0, 0, 640, 4}, kBlack), 640 * 4) << "nor above it";
  // Finding the frame colour in column 320 shows that overlong text is cut rather than pushing the
  // button off the picture.
  bool buttonFrame = false;  // its bottom edge, inside the picture
  for (int y = 400; y < 476; ++y) buttonFrame |= many.Pixel(320, y) == 0xFF606060u;
  EXPECT_TRUE(buttonFrame);
}

TEST(BoxKeys, ZOrReturnEndsTheBoxWhenPressedAndReleasedWhileItShows) {
  auto key = [](Uint32 type, SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    return e;
  };
  auto run = [](std::vector<SDL_Event> events) {
    // Each run starts from a fresh state, as a newly opened box does, so keys pressed earlier are
    // unknown to it.
    BoxState s;
    for (const SDL_Event& e : events) s.Take(e);
    return s;
  };
  const Uint32 down = SDL_KEYDOWN, up = SDL_KEYUP;
  EXPECT_TRUE(run({key(down, SDLK_RETURN), key(up, SDLK_RETURN)}).dismissed);
  EXPECT_TRUE(run({key(down, SDLK_z), key(up, SDLK_z)}).dismissed);
  EXPECT_TRUE(run({key(down, SDLK_KP_ENTER), key(up, SDLK_KP_ENTER)}).dismissed);
  EXPECT_TRUE(run({key(down, SDLK_SPACE), key(up, SDLK_SPACE)}).dismissed);
  EXPECT_FALSE(run({key(down, SDLK_ESCAPE), key(up, SDLK_ESCAPE)}).Over()) << "no confirm key";
  EXPECT_FALSE(run({key(down, SDLK_z)}).Over()) << "still held";
  // Repeats do not count as a press, so the release after them ends nothing. Otherwise a key held
  // during play would dismiss the box before it was read.
  EXPECT_FALSE(run({key(down, SDLK_z, true), key(down, SDLK_z, true), key(up, SDLK_z)}).Over())
      << "held since before the box, its repeats, then let go";
  EXPECT_FALSE(run({key(up, SDLK_z)}).Over()) << "released, pressed before the box";
  EXPECT_FALSE(run({key(down, SDLK_x), key(up, SDLK_x)}).Over());
  // The release must belong to the key that was pressed, even when both are confirm keys.
  EXPECT_FALSE(run({key(down, SDLK_z), key(up, SDLK_RETURN)}).Over());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(run({quit}).closing);
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_TRUE(run({close}).closing);
  SDL_Event expose = close;
  expose.window.event = SDL_WINDOWEVENT_EXPOSED;
  const BoxState exposed = run({expose});
  EXPECT_TRUE(exposed.repaint);
  EXPECT_FALSE(exposed.Over());
}

class WindowBox : public SdlVideoSession {
 protected:
  static void Push(Uint32 type, SDL_Keycode k = SDLK_UNKNOWN) {
    // Zeroing leaves the repeat flag at 0, so a pushed key-down counts as a fresh press.
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    SDL_PushEvent(&e);
  }
};

class WindowBoxAtScale : public WindowBox, public testing::WithParamInterface<int> {};

// At every window scale the box covers the picture as the picture does, in
// whole blocks, over the picture dimmed; the picture comes back afterwards.
TEST_P(WindowBoxAtScale, ShowsOverThePictureUntilReturnThenThePictureComesBack) {
  const int n = GetParam();
  SdlWindow w;
  w.SetScale(n);
  FontTextRenderer text;
  Bitmap pic(640, 480);
  // Green holds the low byte of x and blue that of y, so neighbouring pixels differ and a shift by
  // one shows. Pixel (320, 240) becomes 0xFF0040F0.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) pic.SetPixel(x, y, 0xFF000000u | (x & 0xFF) << 8 | (y & 0xFF));
  w.Repaint(pic);
  w.ProcessMessages();  // the resize's events, before the box
  // The expected picture is drawn apart from the window, from the same text and background.
  const Bitmap box = DrawBoxPicture(text, "Tilkana", "ビットマップイメージが不正です", pic);

  // The window's own listener, as the music player is.
  struct Listener : WindowListener {
    Listener(SdlWindow& w, int n) : w(w), n(n) {}
    bool TakeEvent(const SDL_Event& e) override {
      ++seen;
      // The key-down arrives while the box is up, which makes it the moment to sample the window.
      // Each point is read as a whole n by n block: at scale 3, k = 5 of point (320, 240) reads
      // window pixel (962, 721).
      if (e.type == SDL_KEYDOWN)
        for (auto [x, y] : {std::pair{320, 240}, {5, 5}, {639, 479}})
          for (int k = 0; k < n * n; ++k) duringBox.push_back(Shown(w, n * x + k % n, n * y + k / n));
      // False leaves the event unclaimed, so the Return still reaches the box.
      return false;
    }
    void EventsDone() override { ++pumps; }
    SdlWindow& w;
    int n;
    int pumps = 0, seen = 0;
    std::vector<uint32_t> duringBox;
  } listener(w, n);
  w.SetListener(&listener);
  const int &pumps = listener.pumps, &seen = listener.seen;
  const std::vector<uint32_t>& duringBox = listener.duringBox;
  // Both events are queued before the call, as nothing could press a key once it is running.
  Push(SDL_KEYDOWN, SDLK_RETURN);
  Push(SDL_KEYUP, SDLK_RETURN);
  ASSERT_TRUE(ShowBoxInWindow(w, text, "Tilkana", "ビットマップイメージが不正です"));
  // One key-down gives three blocks of n * n samples, 27 at scale 3. A second one would break the
  // count.
  ASSERT_EQ(duringBox.size(), 3u * n * n);
  EXPECT_NE(duringBox[0], pic.Pixel(320, 240)) << "the box covered the picture";
  size_t i = 0;
  // The points must come in the listener's order, since i walks its samples in sequence.
  for (auto [x, y] : {std::pair{320, 240}, {5, 5}, {639, 479}})
    for (int k = 0; k < n * n; ++k, ++i)
      EXPECT_EQ(duringBox[i], box.Pixel(x, y)) << x << "," << y << " block pixel " << k;
  EXPECT_GE(seen, 2) << "the window's own handler still saw every event";
  EXPECT_EQ(pumps, 0) << "nothing is delivered to the game while the box shows";
  EXPECT_FALSE(w.CloseRequested());

  w.ProcessMessages();
  EXPECT_EQ(Shown(w, n * 320, n * 240), pic.Pixel(320, 240)) << "the picture again";
  // This reads the last column of a block: at scale 3, window pixel (152, 300) still belongs to
  // picture pixel (50, 100).
  EXPECT_EQ(Shown(w, n * 50 + n - 1, n * 100), pic.Pixel(50, 100));
  EXPECT_EQ(pumps, 1) << "the listener is back";
}

INSTANTIATE_TEST_SUITE_P(Scales, WindowBoxAtScale, testing::Values(1, 3),
                         [](const testing::TestParamInfo<int>& info) {
                           // Test names may not be bare punctuation or spaces, so the scales read
                           // as x1 and x3.
                           return "x" + std::to_string(info.param);
                         });

TEST_F(WindowBox, AClosePutAgainstTheBoxEndsItAndIsKept) {
  SdlWindow w;
  FontTextRenderer text;
  // This key is not released, so the quit alone ends the box.
  Push(SDL_KEYDOWN, SDLK_z);
  Push(SDL_QUIT);
  ASSERT_TRUE(ShowBoxInWindow(w, text, "Tilkana", "かけねぇッス"));
  // The box uses up the quit event, so the window has to remember the request for the caller to
  // act on afterwards.
  EXPECT_TRUE(w.CloseRequested());
}

}  // namespace
}  // namespace tilkana
