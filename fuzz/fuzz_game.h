// SPDX-License-Identifier: MIT
// One game for the fuzz entries that draw: a form on the fake platform with
// the real pictures and questions loaded once, and the real sheets swapped
// into the shared bitmaps only while an entry runs.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "game/form.h"
#include "gfx/bitmaps.h"
#include "gfx/draw.h"
#include "platform/fake/fake_platform.h"
#include "platform/sdl/image_file.h"

namespace tilkana::fuzz {

class FuzzGame {
 public:
  // dataDir is the build folder (with its lc/ and data/), ending in '/'.
  static FuzzGame& Get(const std::string& dataDir) {
    static FuzzGame game(dataDir);
    return game;
  }

  // Clears what the fake records, so that millions of runs stay small.
  void Forget() {
    fake.sounds.clear();
    fake.music.clear();
    fake.layoutLog.clear();
    fake.displayLog.clear();
    fake.errors.clear();
    fake.messages.clear();
    fake.ReleaseAll();
  }

  // One action of the current scene: held for one poll, then let go.
  void Press(VKey key) {
    form.Menu.KeyLatch = 0;
    fake.Hold(key);
    form.Key();
    fake.ReleaseAll();
    form.Key();
  }

  // The candidates' glyphs read no sheet, and rendering them would cost
  // most of each run: the form draws no text.
  struct NoText : TextRenderer {
    void TextOut(Bitmap&, int, int, std::string_view) override {}
  };

  FakePlatform fake;
  NoText noText;
  Platform platform{fake, fake, fake, fake, fake, fake, fake, noText, fake.Get().images};
  TForm1 form;
  Bitmap parts, onBlack, onWhite, panel, menuBack;
  std::unique_ptr<Bitmap> title;

 private:
  explicit FuzzGame(const std::string& dir) : fake(dir), form(platform) {
    form.BaseDir = dir;
    parts = LoadBitmapFile(dir + "lc/mo00.lc");
    LoadKeyedSprite(platform.images, onBlack, onWhite, dir + "lc/mo01.lc");
    panel = LoadBitmapFile(dir + "lc/mo02.lc");
    menuBack = LoadBitmapFile(dir + "lc/mo03.lc");
    title = std::make_unique<Bitmap>(LoadBitmapFile(dir + "lc/title.lc"));
    // Every question of every level, for the play screen.
    form.Options.MusicMode = 0;
    form.Round.Level = 3;
    form.GameInit();
  }
};

// Puts the real sheets into the shared bitmaps for its lifetime and gives
// back what they held, so a test binary's other games are left alone.
class SheetsInPlace {
 public:
  explicit SheetsInPlace(FuzzGame& g) : g_(g) {
    Swap();
    BackBuffer.SetSize(640, 480);
    PlayBase.SetSize(640, 480);
    MojiCanvas.SetSize(360, 360);
    g_.form.Image1.Picture.SetSize(640, 480);
    BackBuffer.canvas.font = {"ＭＳ ゴシック", 45, kBlack};
    BackBuffer.canvas.brush.style = BrushStyle::Clear;
    MojiCanvas.canvas.font = {"ＭＳ ゴシック", 263, kBlack};
    MojiCanvas.canvas.brush.style = BrushStyle::Clear;
  }
  ~SheetsInPlace() { Swap(); }
  SheetsInPlace(const SheetsInPlace&) = delete;
  SheetsInPlace& operator=(const SheetsInPlace&) = delete;

 private:
  void Swap() {
    std::swap(PartsSheet, g_.parts);
    std::swap(SpriteOnBlack, g_.onBlack);
    std::swap(SpriteOnWhite, g_.onWhite);
    std::swap(PanelSheet, g_.panel);
    std::swap(MenuBack, g_.menuBack);
    std::swap(TitleImage, g_.title);
  }
  FuzzGame& g_;
};

}  // namespace tilkana::fuzz
