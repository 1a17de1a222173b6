// SPDX-License-Identifier: MIT
// Start-up and exit of the main form.
#include <cstdio>
#include <string>
#include <vector>

#include "base/form.h"
#include "base/paths.h"
#include "gfx/bitmaps.h"
#include "gfx/draw.h"

namespace tilkana {

namespace {

const char* const kGothic = "ＭＳ ゴシック";

// The default rows, the same for each level: FOX, BOX, DOG, CAT, BEL.
struct DefaultRow {
  int score;
  int name[3];
  int stage;
};
constexpr DefaultRow kDefaultRows[5] = {{5000, {5, 14, 23}, 26},
                                        {4000, {1, 14, 23}, 20},
                                        {3000, {3, 14, 6}, 15},
                                        {2000, {2, 0, 19}, 10},
                                        {1000, {1, 4, 11}, 5}};

}  // namespace

void TForm1::SetDefaults() {
  Options.FullScreen = 0;
  Options.MusicMode = 1;
  Options.SoundOn = 1;
  Options.UseJoystick = 0;
  Options.ExtraOpen = 0;
  for (int l = 0; l < 4; ++l) {
    for (int r = 0; r < 5; ++r) {
      Ranks.RankScore[l][r] = kDefaultRows[r].score;
      for (int k = 0; k < 3; ++k) Ranks.RankName[l][r][k] = kDefaultRows[r].name[k];
      Ranks.RankStage[l][r] = kDefaultRows[r].stage;
    }
  }
  RanksLoaded = Ranks;
}

void TForm1::FormCreate() {
  BaseDir = FindBaseDir(P.window.ExecutablePath());
  Rand.Seed(static_cast<uint32_t>(P.clock.CalendarTime()));
  JoystickInit();
  BackBuffer.SetSize(640, 480);
  PlayBase.SetSize(640, 480);
  P.window.SetClientSize(640, 480);
  Image1.Picture.SetSize(640, 480);

  PartsSheet = LoadPicture(P.images, BaseDir, "mo00.lc", PictureLanguage);
  LoadKeyedSprite(P.images, SpriteOnBlack, SpriteOnWhite, DataPath("lc/mo01.lc"));
  PanelSheet = LoadPicture(P.images, BaseDir, "mo02.lc", PictureLanguage);
  MenuBack = LoadPicture(P.images, BaseDir, "mo03.lc", PictureLanguage);

  P.window.HideCursor();
  BackBuffer.canvas.font = {kGothic, 45, kBlack};
  BackBuffer.canvas.brush.style = BrushStyle::Clear;
  MojiCanvas.canvas.font = {kGothic, 263, kBlack};
  MojiCanvas.canvas.brush.style = BrushStyle::Clear;
  MojiCanvas.SetSize(360, 360);
  // Without a Japanese font no question can be drawn: fail here, like a
  // missing picture, not at the first round.
  P.text.PrepareFont(BackBuffer.canvas.font);
  P.text.PrepareFont(MojiCanvas.canvas.font);
  // The other faces may be missing: their questions fall back to the gothic.
  std::vector<std::string> faceWarnings;
  Faces = FindFaces(
      Face, [this](const char* family, const char* utf8) { return P.text.HasFace(family, utf8); },
      faceWarnings);
  for (const std::string& w : faceWarnings) std::fprintf(stderr, "%s\n", w.c_str());
  // Cosmetic: its own seed and generator, so Rand's draws stay the rules' own.
  FaceRand.Seed(static_cast<uint32_t>(P.clock.CalendarTime()) ^ 0x7A3Cu);

  if (RankLoad() != 0) SetDefaults();
  LoadProgress();
  SaveLoaded = true;
  // No exit runs when the display server dies: save there and then, with
  // no message box, since nothing can be shown any more.
  P.window.OnDisplayLost = [this] { WriteSave(); };
  FrameWait = 66;
  Scene = SceneId::Boot;
  Menu.KeyLatch = 0;
  if (StartFullScreen == 0 || StartFullScreen == 1)
    Options.FullScreen = static_cast<uint8_t>(StartFullScreen);
  if (Options.FullScreen == 1) ScreenChange(640, 480);
  IdleHooked = true;
}

void TForm1::FormDestroy() {
  P.window.OnDisplayLost = nullptr;
  // Nothing was loaded after a failed start: keep the file as it is.
  if (SaveLoaded) {
    RankSave();
    SaveProgressAtExit();
  }
  ReleaseSharedBitmaps();
}

}  // namespace tilkana
