// SPDX-License-Identifier: MIT
// The window scale and full screen keys, the settings file and the command
// line.
#include <gtest/gtest.h>

#include <cctype>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "app/command_line.h"
#include "app/display_mode.h"
#include "app/settings.h"
#include "game_fixture.h"
#include "gfx/bitmaps.h"

namespace tilkana {
namespace {

using testing::GameTest;
using testing::TempDir;

// Checks how window sizes, window places and start options are worked out and kept. The sizing
// rules are tables of plain values, each handed to one call, while the key tests queue requests in
// a fake platform, run a frame and read back both the form and the fake. The settings tests write
// real files in temporary folders and follow a run in its order: RunSettings reads the file when
// it is made, Apply lays the command line over it and sets up the form, and Keep writes the scale
// back at the end. The command line is parsed alone, without a form.
struct ScaleCase {
  Size usable;
  int scale;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of its
// type. Without it a failing row would be shown as raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << c.usable.width << "x" << c.usable.height;
}

class DefaultScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DefaultScale, HalfTheWidthAndThreeQuartersOfTheHeight) {
  EXPECT_EQ(DefaultWindowScale(GetParam().usable), GetParam().scale);
}

// The smaller of the two factors counts, rounded down and kept within 1 to 4. For 2560x1440 half
// the width gives 1280/640 = 2 and three quarters of the height 1080/480 = 2.25, so 2; one row
// less than 1280 high gives 959/480 and drops to 1. 7680x4320 would allow 6 but stops at 4, and
// 0x0 still gives 1.
INSTANTIATE_TEST_SUITE_P(Desktops, DefaultScale,
                         ::testing::Values(ScaleCase{{1024, 768}, 1}, ScaleCase{{1920, 1080}, 1},
                                           ScaleCase{{2560, 1440}, 2}, ScaleCase{{2560, 1279}, 1},
                                           ScaleCase{{3840, 2160}, 3}, ScaleCase{{3840, 2100}, 3},
                                           ScaleCase{{3839, 2160}, 2}, ScaleCase{{7680, 4320}, 4},
                                           ScaleCase{{640, 480}, 1}, ScaleCase{{0, 0}, 1}),
                         [](const auto& info) {
                           // GoogleTest wants unique names of letters, digits and underscores, so
                           // a size may stand in this table only once.
                           const Size u = info.param.usable;
                           return "Usable" + std::to_string(u.width) + "x" + std::to_string(u.height);
                         });

// Full screen: whole factors where they leave at most a quarter of the
// height unused, else the largest size in shape (Auto); always that
// (Smooth); never (Whole).
struct FillCase {
  Size screen;
  PictureFill fill;
  // Left, top, width and height of the picture on the screen.
  Placement at;
};

void PrintTo(const FillCase& c, std::ostream* os) {
  *os << c.screen.width << "x" << c.screen.height << " fill " << static_cast<int>(c.fill);
}

class Fill : public ::testing::TestWithParam<FillCase> {};

TEST_P(Fill, WholeFactorsWhereTheyFitWellElseSmoothlyInShape) {
  EXPECT_EQ(FitPicture(GetParam().screen, {640, 480}, 1 << 16, GetParam().fill), GetParam().at);
}

// On 1280x800 the whole factor is 1, which leaves 320 of 800 rows unused, more than a quarter; so
// the picture takes the full height, 800*4/3 = 1066 wide, with (1280-1066)/2 = 107 to its left. On
// 1920x1200 factor 2 leaves 240 of 1200, a fifth, and stays whole. 600x400 has no whole factor at
// all and is shrunk even under Auto.
INSTANTIATE_TEST_SUITE_P(
    Screens, Fill,
    ::testing::Values(FillCase{{1280, 800}, PictureFill::Auto, {107, 0, 1066, 800}},
                      FillCase{{1366, 768}, PictureFill::Auto, {171, 0, 1024, 768}},
                      FillCase{{1280, 720}, PictureFill::Auto, {160, 0, 960, 720}},
                      FillCase{{1024, 768}, PictureFill::Auto, {0, 0, 1024, 768}},
                      FillCase{{1920, 1080}, PictureFill::Auto, {320, 60, 1280, 960}},
                      FillCase{{1920, 1200}, PictureFill::Auto, {320, 120, 1280, 960}},
                      FillCase{{3840, 2160}, PictureFill::Auto, {640, 120, 2560, 1920}},
                      FillCase{{640, 480}, PictureFill::Auto, {0, 0, 640, 480}},
                      FillCase{{1920, 1080}, PictureFill::Smooth, {240, 0, 1440, 1080}},
                      FillCase{{1280, 800}, PictureFill::Whole, {320, 160, 640, 480}},
                      FillCase{{600, 400}, PictureFill::Auto, {33, 0, 533, 400}}),
    [](const auto& info) {
      // The fill belongs in the name, since 1920x1080 and 1280x800 each appear under two fills and
      // would otherwise clash.
      const Size sc = info.param.screen;
      return "Screen" + std::to_string(sc.width) + "x" + std::to_string(sc.height) + "Fill" +
             std::to_string(static_cast<int>(info.param.fill));
    });

// The height is rounded down first and the width taken from it: 1050 gives 787, and 787*4/3 gives
// 1049. For 500 rows the result would be 375 high, so the lower bound of 640x480 takes over.
TEST(FitWindow, FillsThreeQuartersOfTheUsableHeightInShape) {
  EXPECT_EQ(FitWindowSize({1280, 800}), (Size{800, 600}));
  EXPECT_EQ(FitWindowSize({1366, 740}), (Size{740, 555}));
  EXPECT_EQ(FitWindowSize({1920, 1050}), (Size{1049, 787}));
  EXPECT_EQ(FitWindowSize({700, 500}), (Size{640, 480})) << "never below the picture";
}

struct FitCase {
  Size screen;
  Placement at;
};

void PrintTo(const FitCase& c, std::ostream* os) {
  *os << c.screen.width << "x" << c.screen.height;
}

class Fit : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fit, LargestWholeFactorElseLargestFactorCentred) {
  // Called with the screen alone, the whole factor wins however much stays unused: 1279x1024 keeps
  // factor 1 and leaves 544 rows empty, where Auto would fill.
  EXPECT_EQ(FitPicture(GetParam().screen), GetParam().at);
}

// One column decides between factors: 1280 is exactly 2*640, while 1279 falls back to 1, with
// 639/2 = 319 to the left. On 320x480 the width is the tighter side, so the picture becomes
// 320x240 with 120 rows above it.
INSTANTIATE_TEST_SUITE_P(
    Screens, Fit,
    ::testing::Values(FitCase{{1024, 768}, {192, 144, 640, 480}},
                      FitCase{{1920, 1080}, {320, 60, 1280, 960}},
                      FitCase{{1280, 1024}, {0, 32, 1280, 960}}, FitCase{{1279, 1024}, {319, 272, 640, 480}},
                      FitCase{{3840, 2160}, {640, 120, 2560, 1920}},
                      FitCase{{640, 480}, {0, 0, 640, 480}},
                      // Smaller than the picture: shrunk, still 4:3.
                      FitCase{{600, 400}, {33, 0, 533, 400}},
                      FitCase{{320, 480}, {0, 120, 320, 240}}),
    [](const auto& info) {
      const Size sc = info.param.screen;
      return "Screen" + std::to_string(sc.width) + "x" + std::to_string(sc.height);
    });

// The usable area has its own left and top, which need not be 0, for panels and further screens.
// The outer size is that of the whole window, frame included where there is one.
struct OpeningCase {
  const char* name;
  Area usable;
  Size outer;
  Point at;
};

void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }

class Opening : public ::testing::TestWithParam<OpeningCase> {};

// The form's own place where the whole window fits there, else centred, at
// the edge along a side the window fills: never a window cut off on a small
// screen while it could be seen whole.
TEST_P(Opening, TheFormsPlaceWhereItFitsElseCentred) {
  const Point at = OpeningPlace(GetParam().usable, GetParam().outer), want = GetParam().at;
  // Compared as pairs, so that a failure prints both coordinates at once.
  EXPECT_EQ((std::pair{at.x, at.y}), (std::pair{want.x, want.y}));
}

// The form's place is 241, 117. One pixel too few on either side centres both axes: 880x597 with a
// 640x480 window gives 240/2 = 120 and 117/2 = 58. Centring counts from the area's own corner, so
// the screen starting at 1024 gives 1024+80 = 1104, and the panel row gives 150+212 = 362. An area
// of 0x0 tells nothing and leaves the form's place as it is.
INSTANTIATE_TEST_SUITE_P(
    Desktops, Opening,
    ::testing::Values(
        OpeningCase{"Desktop1024", {0, 0, 1024, 768}, {646, 505}, {241, 117}},
        OpeningCase{"Framed1024WithPanel", {0, 27, 1024, 741}, {646, 505}, {241, 117}},
        OpeningCase{"ExactlyToTheEdges", {0, 0, 241 + 640, 117 + 480}, {640, 480}, {241, 117}},
        OpeningCase{"OnePixelShort", {0, 0, 241 + 639, 117 + 480}, {640, 480}, {120, 58}},
        OpeningCase{"Screen800", {0, 0, 800, 600}, {640, 480}, {80, 60}},
        OpeningCase{"Screen800Framed", {0, 0, 800, 600}, {646, 505}, {77, 47}},
        OpeningCase{"Screen640", {0, 0, 640, 480}, {640, 480}, {0, 0}},
        OpeningCase{"Screen640Framed", {0, 0, 640, 480}, {646, 505}, {0, 0}},
        OpeningCase{"WideButLow", {0, 0, 1366, 500}, {646, 505}, {360, 0}},
        OpeningCase{"PanelAboveTheFormsPlace", {0, 150, 1920, 930}, {646, 505}, {637, 362}},
        OpeningCase{"ASecondScreenToTheRight", {1024, 0, 800, 600}, {640, 480}, {1104, 60}},
        OpeningCase{"Scaled2xOn1920", {0, 0, 1920, 1050}, {1286, 985}, {317, 32}},
        OpeningCase{"NothingKnownOfTheDesktop", {0, 0, 0, 0}, {646, 505}, {241, 117}}),
    [](const auto& info) { return std::string(info.param.name); });

class WindowKeys : public GameTest {
 protected:
  // The base class sets up first, since Boot and the tests below work on the form and the fake
  // platform of the fixture.
  void SetUp() override {
    GameTest::SetUp();
    Boot();
  }
};

TEST_F(WindowKeys, FullScreenKeyActsAsTheOptionAndTheOptionsScreenShowsIt) {
  // On the options screen, so that the value shown can be read.
  form_->Scene = SceneId::Options;
  // The scene is entered by hand, so the page has to be drawn once before the key can change the
  // value on it.
  form_->Menu.MenuPos = 0;
  form_->OptionDraw();
  // Requests wait in the fake until a frame takes them; setting the list alone changes nothing.
  fake_->requests = {WindowRequest::ToggleFullScreen};
  Frame();
  EXPECT_EQ(form_->Options.FullScreen, 1);
  EXPECT_EQ(fake_->screen.width, 640);
  EXPECT_FALSE(fake_->bordered);
  // The picture is checked as well as the option: the value's 96x32 block must come from row 520
  // of the sheet while full screen is on, and from row 488, 32 rows higher, once it is off.
  EXPECT_TRUE(testing::SameBlock(fake_->shown, 340, 125, PartsSheet, 320, 520, 96, 32));
  fake_->requests = {WindowRequest::ToggleFullScreen};
  Frame();
  EXPECT_EQ(form_->Options.FullScreen, 0);
  EXPECT_EQ(fake_->screen.width, 1024);
  EXPECT_TRUE(fake_->bordered);
  EXPECT_TRUE(testing::SameBlock(fake_->shown, 340, 125, PartsSheet, 320, 488, 96, 32));
}

TEST_F(WindowKeys, ScaleKeysResizeAndCentreTheWindowWithinTheDesktop) {
  // This desktop holds a framed window at scale 2 but not at 3, which is what the second half of
  // the test needs.
  fake_->usable = fake_->screen = fake_->desktop = {1920, 1080};
  fake_->layoutLog.clear();
  fake_->requests = {WindowRequest::ScaleUp};
  Frame();
  EXPECT_EQ(fake_->scale, 2);
  // The form's own scale must follow the window, because RunSettings::Keep takes the scale to save
  // from the form.
  EXPECT_EQ(form_->WindowScale, 2);
  // 1286×985 centred on 1920×1080.
  EXPECT_EQ(fake_->left, 317);
  // (1080-985)/2 is 47.5, rounded down.
  EXPECT_EQ(fake_->top, 47);
  // 3× would not fit on the desktop; − goes back to 1×, and no further.
  fake_->requests = {WindowRequest::ScaleUp, WindowRequest::ScaleDown, WindowRequest::ScaleDown,
                     WindowRequest::ScaleDown};
  // One frame works through the whole list in order. At 3x the width would be 1920 and the frame's
  // 6 more, wider than the 1920 of the desktop, so the scale goes 2, 2, 1, 1, 1.
  Frame();
  EXPECT_EQ(fake_->scale, 1);
  EXPECT_EQ(form_->WindowScale, 1);
  // At 1x the window is 646 wide with its frame, and (1920-646)/2 = 637: it is centred again on
  // the way down too.
  EXPECT_EQ(fake_->left, 637);
}

TEST_F(WindowKeys, ACoveredScreenKeepsItsLayoutWhenTheScaleChanges) {
  form_->Options.FullScreen = 1;
  form_->ScreenChange(640, 480);
  fake_->usable = {1920, 1080};
  // Emptied after the switch to full screen, so that the log holds only what the key causes.
  fake_->layoutLog.clear();
  fake_->requests = {WindowRequest::ScaleUp};
  Frame();
  // The whole log is compared: a move, a resize or a change of border beside the new scale would
  // fail here.
  EXPECT_EQ(fake_->layoutLog, std::vector<std::string>{"scale 2"});
  EXPECT_FALSE(fake_->bordered);
}

class SettingsFile : public ::testing::Test {
 protected:
  std::string Write(const std::string& text) {
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // the path is returned to a loader. Each call replaces the earlier contents.
    std::ofstream(path_, std::ios::binary) << text;
    return path_;
  }
  TempDir dir_;
  // Built from dir_, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  std::string path_ = dir_.str() + "settings";
};

TEST_F(SettingsFile, MissingGivesTheDefaultsQuietlyAndWhatIsSavedComesBack) {
  std::string warning;
  // Scale 0 stands for auto, and it is also what an absent file gives.
  EXPECT_EQ(LoadSettings(path_, warning).scale, 0);
  EXPECT_EQ(warning, "");
  // Neither a nor b exists yet, so the first save has to make the folders; the later two go over
  // an existing file.
  const std::string nested = dir_.str() + "a/b/settings";
  for (int scale : {3, 0, 1}) {
    ASSERT_TRUE(SaveSettings(nested, Settings{scale}));
    EXPECT_EQ(LoadSettings(nested, warning).scale, scale);
    EXPECT_EQ(warning, "");
  }
  // Comments, blank lines, spaces around key and value, a carriage return and an unknown key are
  // all accepted without a warning.
  Write("# comment\n\n  scale = 4 \r\nfuture=thing\n");
  EXPECT_EQ(LoadSettings(path_, warning).scale, 4);
  EXPECT_EQ(warning, "");
}

TEST_F(SettingsFile, DamagedGivesTheDefaultsAndOneWarningLine) {
  // The NUL row is given its length of 9, since a plain literal would end at the NUL and leave
  // "scale=2", which is valid. The last row would pass as a comment by its content and fails by
  // its size.
  for (const std::string& text : std::vector<std::string>{"scale=7\n", "scale=\n", "scale=22\n", "hello\n", std::string("scale=2\0\n", 9),
        "scale=-1\n", std::string(5000, '#')}) {
    // A new string for each text, so that an earlier warning can't satisfy the checks.
    std::string warning;
    EXPECT_EQ(LoadSettings(Write(text), warning).scale, 0) << text;
    EXPECT_NE(warning.find("tilkana: settings file " + path_ + " is damaged"), std::string::npos)
        << text;
    // The message comes without its line end, and a text from the file must not bring one in.
    EXPECT_EQ(warning.find('\n'), std::string::npos);
  }
  // A folder at the path counts as damaged, unlike nothing at the path, which is quiet.
  std::filesystem::create_directory(dir_.str() + "folder");
  std::string warning;
  EXPECT_EQ(LoadSettings(dir_.str() + "folder", warning).scale, 0);
  EXPECT_FALSE(warning.empty());
}

// The face= line: one of four words, else the whole file is damaged.
TEST_F(SettingsFile, FaceValues) {
  // The damaged flag is needed beside the face, since a rejected file also gives Gothic and the
  // face alone could not tell the two apart.
  struct Case {
    std::string text;
    FaceSetting face;
    bool damaged;
  };
  const Case cases[] = {
      {"", FaceSetting::Gothic, false},
      {"scale=2\n", FaceSetting::Gothic, false},
      {"face=gothic\n", FaceSetting::Gothic, false},
      {"face=mincho\n", FaceSetting::Mincho, false},
      {"face=hand\n", FaceSetting::Hand, false},
      {"face=mixed", FaceSetting::Mixed, false},
      {"  face = mixed \r\n", FaceSetting::Mixed, false},
      {"face=hand\nface=mincho\n", FaceSetting::Mincho, false},  // the last line counts
      {"face=Mincho\n", FaceSetting::Gothic, true},
      {"face=\n", FaceSetting::Gothic, true},
      {"face=serif\n", FaceSetting::Gothic, true},
      {"face=hand mincho\n", FaceSetting::Gothic, true},
      {"face=hand\nscale=9\n", FaceSetting::Gothic, true},  // damaged anywhere: all defaults
  };
  for (const Case& c : cases) {
    std::string warning;
    EXPECT_EQ(LoadSettings(Write(c.text), warning).face, c.face) << c.text;
    EXPECT_EQ(warning.find("is damaged") != std::string::npos, c.damaged) << c.text << warning;
  }
  // The game writes its scale around the player's face line, never over it,
  // and leaves a file with a damaged one alone.
  Write("face=hand\nscale=2\n");
  // These settings name only a scale, so the face line can survive only if the writer keeps the
  // text it finds instead of writing all its values out.
  ASSERT_TRUE(SaveSettings(path_, Settings{3}));
  std::ifstream in(path_, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "face=hand\nscale=3\n");
  Write("face=serif\nscale=2\n");
  const WriteResult r = SaveSettings(path_, Settings{3});
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.why.find("damaged (line 1)"), std::string::npos) << r.why;
  // What the file says reaches the form.
  FakePlatform fake(dir_.str());
  TForm1 form(fake.Get());
  Write("face=mixed\n");
  // An empty command line overrides nothing, so the face on the form can come only from the file.
  RunSettings(path_).Apply(CommandLine{}, form);
  EXPECT_EQ(form.Face, FaceSetting::Mixed);
}

TEST_F(SettingsFile, TheCommandLineGoesOverTheFileAndOnlyAChangeIsWritten) {
  FakePlatform fake(dir_.str());
  fake.usable = {3840, 2160};
  TForm1 form(fake.Get());
  Write("scale=2\n");
  RunSettings run(path_);
  CommandLine cl;
  // Nothing is set in the command line yet, so the scale of 2 comes from the file.
  run.Apply(cl, form);
  EXPECT_EQ(fake.scale, 2);
  cl.scale = 0;  // auto: as suits 3840×2160
  cl.fullScreen = 1;
  cl.questionsDir = "/q";
  run.Apply(cl, form);
  // Auto on the command line replaces the file's 2 and is resolved against the usable area:
  // 1920/640 = 3.
  EXPECT_EQ(fake.scale, 3);
  EXPECT_EQ(form.StartFullScreen, 1);
  EXPECT_EQ(form.QuestionsDir, "/q");
  // With the file gone a write can't pass unseen, since it would bring the file back.
  std::filesystem::remove(path_);
  form.WindowScale = 2;  // as read: nothing to write
  run.Keep(form);
  EXPECT_FALSE(std::filesystem::exists(path_));
  // This differs from the 2 that was read, so Keep has to write, here as a new file.
  form.WindowScale = 4;
  run.Keep(form);
  std::string warning;
  EXPECT_EQ(LoadSettings(path_, warning).scale, 4);
}

// Writing back changes the game's own key where it stands and nothing else.
struct WriteBackCase {
  const char* name;
  // The text in the file before the save.
  std::string before;
  int scale;
  std::string after;  // the file as written; "" when it is left alone
  std::string why;    // part of the reason it is left alone
};

void PrintTo(const WriteBackCase& c, std::ostream* os) { *os << c.name; }

class SettingsWriteBack : public ::testing::TestWithParam<WriteBackCase> {};

TEST_P(SettingsWriteBack, ChangesOnlyTheScale) {
  const WriteBackCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.str() + "settings";
  std::ofstream(path, std::ios::binary) << c.before;
  const WriteResult r = SaveSettings(path, Settings{c.scale});
  std::ifstream in(path, std::ios::binary);
  const std::string now((std::istreambuf_iterator<char>(in)), {});
  // An empty expected text picks the refusal branch, so no row can ask for an empty file as the
  // result of a write.
  if (c.after.empty()) {
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.why.find(c.why), std::string::npos) << r.why;
    // A refusal must leave the file byte for byte as it was, not emptied or half written.
    EXPECT_EQ(now, c.before);
  } else {
    EXPECT_TRUE(r.ok) << r.why;
    EXPECT_EQ(now, c.after);
    std::string warning;
    // Loading it back shows that the writer's result is a file the loader takes without complaint.
    EXPECT_EQ(LoadSettings(path, warning).scale, c.scale);
    EXPECT_EQ(warning, "");
  }
}

// A scale line is replaced whole, so the spaces of "  scale = 2 " go, but its line end stays as it
// was, CRLF included. Where no scale line exists one is added, after a line end if the last line
// lacks it, and 0 is written as auto. Damage in any line stops the write, even when the scale line
// is good.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsWriteBack,
    ::testing::Values(
        WriteBackCase{"CommentsAndOtherKeysStay",
                      "# mine\nfuture=thing\n  scale = 2 \n\n# end\n", 3,
                      "# mine\nfuture=thing\nscale=3\n\n# end\n", ""},
        WriteBackCase{"AScaleLineIsAddedAtTheEnd", "# mine\nfuture=thing", 0,
                      "# mine\nfuture=thing\nscale=auto\n", ""},
        WriteBackCase{"LineEndsStay", "scale=2\r\nfuture=thing\r\n", 4,
                      "scale=4\r\nfuture=thing\r\n", ""},
        WriteBackCase{"EveryScaleLineSaysTheSame", "scale=1\nx=y\nscale=2\n", 3,
                      "scale=3\nx=y\nscale=3\n", ""},
        // Mended by the player, not by the game: what was meant is unknown.
        WriteBackCase{"ADamagedScaleLeavesTheFile", "scale=9\n", 2, "", "damaged (line 1)"},
        WriteBackCase{"ADamagedReviewLeavesTheFile", "scale=2\nreview=Off\n", 3, "",
                      "damaged (line 2)"},
        WriteBackCase{"AnEmptyFileGetsItsHeader", "", 1,
                      "# Tilkana's window settings\nscale=1\n", ""},
        // The next start would throw the whole file away: the player mends it.
        WriteBackCase{"ADamagedLineElsewhereLeavesTheFile", "hello\nscale=2\n", 3, "",
                      "damaged (line 1)"},
        WriteBackCase{"ATooLargeFileIsLeft", std::string(5000, '#'), 3, "", "larger than"}),
    [](const auto& info) { return std::string(info.param.name); });

// As the save is written: a folder in the way or a loop of links is one
// warning line, a link stays a link and a private file stays private.
TEST_F(SettingsFile, TheWriteBackWarnsOnceAndKeepsLinksAndModes) {
  FakePlatform fake(dir_.str());
  TForm1 form(fake.Get());
  // Each call is a run of its own that reads the path as it stands at that moment. The scale 3
  // differs from what any of these files hold, so Keep has something to write. Capturing starts
  // only after RunSettings is made, so the result is what Keep alone says.
  const auto keep = [&](const std::string& path) {
    RunSettings run(path);
    form.WindowScale = 3;
    ::testing::internal::CaptureStderr();
    run.Keep(form);
    return ::testing::internal::GetCapturedStderr();
  };
  // Damaged at start (the start said so): left, with one line at exit.
  std::filesystem::create_directory(path_);
  std::string err = keep(path_);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("tilkana: cannot write the settings file " + path_ +
                     ": it was damaged at start (not a file)"),
            std::string::npos)
      << err;
  EXPECT_TRUE(std::filesystem::is_directory(path_));

  // The two links name each other, so opening either fails. Their targets are relative and are
  // looked up from the folder the links lie in.
  const std::string loop = dir_.str() + "loop";
  std::filesystem::create_symlink("loop2", loop);
  std::filesystem::create_symlink("loop", dir_.str() + "loop2");
  err = keep(loop);
  EXPECT_NE(err.find("damaged at start (cannot be read)"), std::string::npos) << err;
  // The link must still be there with its old target: the writer may not put a plain file in its
  // place.
  EXPECT_EQ(std::filesystem::read_symlink(loop), "loop2");
  // Made a folder or a loop after the start: the writer's own reason.
  std::filesystem::remove(path_);
  {
    // Nothing is at the path when this run begins, so it starts undamaged; only then does the
    // folder appear. Keep therefore goes on to the writer, and the reason is "a folder" instead of
    // "damaged at start".
    RunSettings run(path_);
    std::filesystem::create_directory(path_);
    form.WindowScale = 2;
    ::testing::internal::CaptureStderr();
    run.Keep(form);
    err = ::testing::internal::GetCapturedStderr();
  }
  EXPECT_NE(err.find("tilkana: cannot write the settings file " + path_ + ": a folder"),
            std::string::npos)
      << err;

  // A link planted at the name the old writer used is never written through.
  const std::string victim = dir_.str() + "victim";
  std::ofstream(victim) << "not yours";
  std::filesystem::remove(path_);
  std::filesystem::create_symlink("victim", path_ + ".new");
  // No output means the save went through even with a link lying at the ".new" name.
  EXPECT_EQ(keep(path_), "");
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not yours");

  // The save goes through the link, but its effects are checked on the file behind it: writing at
  // the link's own name would leave a plain file there and the old scale in the real one.
  const std::string real = dir_.str() + "real", link = dir_.str() + "link";
  std::ofstream(real) << "# mine\nscale=1\n";
  chmod(real.c_str(), 0600);
  std::filesystem::create_symlink("real", link);
  EXPECT_EQ(keep(link), "");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  // The word struct is needed, since stat is the name of a function as well.
  struct stat st{};
  ASSERT_EQ(stat(real.c_str(), &st), 0);
  // The mask drops the file type bits and keeps the permissions; a file newly made with default
  // permissions would usually be readable by others.
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  std::string warning;
  EXPECT_EQ(LoadSettings(link, warning).scale, 3);
}

// A settings file damaged at start is never written: the game ends with it
// as it was, whatever the command line set (`scale=5` and `review=off`
// once became `scale=1` and `review=on`).
class DamagedAtStart : public ::testing::TestWithParam<std::string> {};

TEST_P(DamagedAtStart, IsLeftAsItWasAfterTheGameEnds) {
  TempDir dir;
  const std::string path = dir.str() + "settings";
  std::ofstream(path, std::ios::binary) << GetParam();
  FakePlatform fake(dir.str());
  TForm1 form(fake.Get());
  ::testing::internal::CaptureStderr();
  {
    // Captured from before the file is read, unlike in the test above, so the warning of the start
    // and the one at the end are both in the text.
    RunSettings run(path);
    CommandLine cl;
    cl.scale = 1;
    run.Apply(cl, form);
    // The damaged file does not keep the command line from working: its scale still reaches the
    // form for this run.
    EXPECT_EQ(form.WindowScale, 1);
    run.Keep(form);
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), GetParam());
  EXPECT_NE(said.find("is damaged"), std::string::npos) << said;
  EXPECT_NE(said.find("left as it is"), std::string::npos) << said;
  EXPECT_NE(said.find("damaged at start"), std::string::npos) << said;
  // Exactly two lines, one from the start and one from Keep.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
  // Nor by the writer, handed the same file.
  const WriteResult r = SaveSettings(path, Settings{1, true});
  // SaveSettings knows nothing of the run before it, so it must find the damage by reading the
  // file itself.
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.why.find("damaged"), std::string::npos) << r.why;
  std::ifstream again(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), GetParam());
}

// Several rows hold a good line beside the damaged one. Loading gives defaults for both, so a save
// of the loaded values would lose the good line. The rows are named by index because their texts
// hold characters that a test name may not.
INSTANTIATE_TEST_SUITE_P(Settings, DamagedAtStart,
                         ::testing::Values("scale=5\nreview=off\n", "review=Off\n",
                                           "review=no\n", "scale=2\nreview=off\nscale=\n",
                                           "review=off\nhello\n"),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Mended by the player while the game ran: still not written, since what
// the game loaded were the defaults and would turn review=off on again.
TEST(DamagedAtStartMended, IsStillLeftToThePlayer) {
  TempDir dir;
  const std::string path = dir.str() + "settings";
  std::ofstream(path, std::ios::binary) << "review=Off\n";
  FakePlatform fake(dir.str());
  TForm1 form(fake.Get());
  ::testing::internal::CaptureStderr();
  RunSettings run(path);
  CommandLine cl;
  cl.scale = 2;
  run.Apply(cl, form);
  // By now the file would pass the loader, so a check made only at the time of writing would let
  // the save through. Keep has to remember what the start found.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "review=off\n";
  run.Keep(form);
  ::testing::internal::GetCapturedStderr();
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "review=off\n");
}

TEST(SettingsPath, UnderTheConfigFolder) {
  // The value is copied at once, since setenv may invalidate the pointer from getenv. The pointer
  // is afterwards used only to tell an unset variable from an empty one.
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = xdg ? xdg : "";
  const char* home = std::getenv("HOME");
  const std::string savedHome = home ? home : "";
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(SettingsPath(), "/cfg/tilkana/settings");
  // A relative XDG_CONFIG_HOME is ignored, and the path falls back to .config under HOME.
  setenv("XDG_CONFIG_HOME", "relative", 1);
  setenv("HOME", "/home/p", 1);
  EXPECT_EQ(SettingsPath(), "/home/p/.config/tilkana/settings");
  // The environment belongs to the whole process, so later tests would see the changes. A variable
  // that was not set is removed again, not left empty.
  if (xdg) setenv("XDG_CONFIG_HOME", saved.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
  if (home) setenv("HOME", savedHome.c_str(), 1); else unsetenv("HOME");
}

struct LineCase {
  std::vector<std::string> args;
  // The status is -1 for a line that is accepted, 0 after help or version and 2 for an error. In
  // the other two -1 means not given, which keeps them apart from scale 0, auto, and full screen
  // 0, a window.
  int status, scale, fullScreen;
  // The word "usage" in out is a mark for the help text, not the expected output itself.
  std::string questions, out, err;
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << "tilkana";
  for (const std::string& a : c.args) *os << " " << a;
}

class CommandLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLines, ParseAsTheyShould) {
  const LineCase& c = GetParam();
  // The version is passed in, so the expected text does not change with the program's own.
  const CommandLine got = ParseCommandLine(c.args, "9.9");
  EXPECT_EQ(got.exitStatus, c.status);
  EXPECT_EQ(got.scale, c.scale);
  EXPECT_EQ(got.fullScreen, c.fullScreen);
  EXPECT_EQ(got.questionsDir, c.questions);
  // The help is in the player's language (its own test); both list the options.
  if (c.out == "usage")
    EXPECT_NE(got.out.find("\n  --scale N|auto|fit\n"), std::string::npos) << got.out;
  else
    EXPECT_EQ(got.out, c.out);
  EXPECT_EQ(got.err, c.err);
}

// Arguments are taken from left to right: --help ends the parse, so a scale before it is kept and
// --bogus after it is never reached. Of --fullscreen and --window the later one counts. A refused
// value leaves its field at -1, and an empty value after "=" has a message of its own, different
// from an absent value.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLines,
    ::testing::Values(
        LineCase{{}, -1, -1, -1, "", "", ""},
        LineCase{{"--help"}, 0, -1, -1, "", "usage", ""},
        LineCase{{"--scale", "3", "--help", "--bogus"}, 0, 3, -1, "", "usage", ""},
        LineCase{{"--version"}, 0, -1, -1, "", "tilkana 9.9\n", ""},
        LineCase{{"--bogus"}, 2, -1, -1, "", "", "tilkana: unknown option '--bogus'\n"},
        LineCase{{"-x"}, 2, -1, -1, "", "", "tilkana: unknown option '-x'\n"},
        LineCase{{"--bogus=1"}, 2, -1, -1, "", "", "tilkana: unknown option '--bogus'\n"},
        LineCase{{"extra"}, 2, -1, -1, "", "", "tilkana: unexpected argument 'extra'\n"},
        LineCase{{"--scale", "1"}, -1, 1, -1, "", "", ""},
        LineCase{{"--scale=4"}, -1, 4, -1, "", "", ""},
        LineCase{{"--scale", "auto"}, -1, 0, -1, "", "", ""},
        LineCase{{"--scale", "fit"}, -1, kScaleFit, -1, "", "", ""},
        LineCase{{"--scale", "5"}, 2, -1, -1, "", "",
                 "tilkana: --scale takes 1, 2, 3, 4, auto or fit, not '5'\n"},
        LineCase{{"--scale", "0"}, 2, -1, -1, "", "",
                 "tilkana: --scale takes 1, 2, 3, 4, auto or fit, not '0'\n"},
        LineCase{{"--scale"}, 2, -1, -1, "", "", "tilkana: option '--scale' needs a value\n"},
        LineCase{{"--fullscreen"}, -1, -1, 1, "", "", ""},
        LineCase{{"--fullscreen", "--window"}, -1, -1, 0, "", "", ""},
        LineCase{{"--window", "--fullscreen"}, -1, -1, 1, "", "", ""},
        LineCase{{"--window=1"}, 2, -1, -1, "", "", "tilkana: option '--window' takes no value\n"},
        LineCase{{"--questions", "/my q"}, -1, -1, -1, "/my q", "", ""},
        LineCase{{"--questions=rel/dir", "--scale", "2"}, -1, 2, -1, "rel/dir", "", ""},
        LineCase{{"--questions"}, 2, -1, -1, "", "",
                 "tilkana: option '--questions' needs a value\n"},
        LineCase{{"--questions="}, 2, -1, -1, "", "",
                 "tilkana: option '--questions' needs a folder\n"}),
    // The arguments as the name: "--scale=4" is scale_4, no arguments None.
    [](const auto& info) {
      // Both "--scale 4" and "--scale=4" would become scale_4, and GoogleTest refuses equal names;
      // the rows for the two spellings therefore use different numbers.
      std::string name;
      for (const std::string& a : info.param.args) {
        if (!name.empty()) name += '_';
        // An argument of dashes alone has no first other character; it then starts at its own size
        // and gives an empty text, where substr with npos would throw. The cast below is needed
        // because isalnum is undefined for negative values of char.
        for (char c : a.substr(a.find_first_not_of('-') == std::string::npos ? a.size()
                                                                              : a.find_first_not_of('-')))
          name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      }
      // A test name may not be empty, and the row without arguments would give one.
      return name.empty() ? std::string("None") : name;
    });

}  // namespace
}  // namespace tilkana
