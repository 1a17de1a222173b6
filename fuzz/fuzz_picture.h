// SPDX-License-Identifier: MIT
// Pictures from any bytes: the loader, the keyed copies, and every atlas copy
// of every screen with the picture standing in for each sheet in turn. The
// copies clip, so whatever its size nothing is read outside a buffer.
#pragma once

#include <utility>

#include "fuzz_check.h"
#include "fuzz_game.h"
#include "platform/error.h"

namespace tilkana::fuzz {

namespace detail {

// The opening, clear and game-over panels and the play screen's base, as the
// round's sequences copy them.
inline void DrawRoundCopies() {
  BuildPlayBase();
  BitBlt(BackBuffer, 0, 0, 640, 480, PlayBase, 0, 0);
  for (int row : {0, 180, 360}) {
    BitBlt(BackBuffer, 25, 25, 180, 180, PanelSheet, 0, row);
    BitBlt(BackBuffer, 205, 25, 180, 180, PartsSheet, 180, 0);
    BitBlt(BackBuffer, 205, 205, 180, 180, PanelSheet, 180, row);
    BitBlt(BackBuffer, 25, 205, 180, 180, PartsSheet, 0, 180);
  }
}

// Every screen, drawn by the game's own routines where they wait for
// nothing.
inline void DrawEveryScreen(FuzzGame& g, int level) {
  TForm1& f = g.form;
  f.Scene = SceneId::TitleMenu;
  f.Menu.MenuPos = 0;
  f.TitleDraw();
  f.Scene = SceneId::Options;
  f.Menu.MenuPos = 5;
  f.OptionDraw();
  for (SceneId scene :
       {SceneId::RankView0, SceneId::RankView1, SceneId::RankView2, SceneId::RankView3}) {
    f.Scene = scene;
    f.RankDraw();
  }
  DrawRoundCopies();

  static constexpr int kTiles[4] = {9, 16, 25, 100};
  f.Round.Level = level;
  f.Round.TileCount = kTiles[level];
  f.Round.ToiCount = 100;
  for (auto& record : f.Round.ToiTable) record.Used = 0;
  f.Scene = SceneId::Play;
  f.Menu.MenuPos = 3;
  f.ToiCreate();
  f.MainDraw();
  DrawKeyed(BackBuffer, SpriteOnBlack, SpriteOnWhite, 420, 25 + 80 * f.Menu.MenuPos, 60, 60, 0, 92);
  DrawKeyed(BackBuffer, SpriteOnBlack, SpriteOnWhite, 420, 25 + 80 * f.Menu.MenuPos, 60, 60, 60, 92);
}

}  // namespace detail

inline void FuzzPicture(Bytes data, const std::string& dataDir) {
  Bitmap picture;
  try {
    picture = LoadBitmapMemory(data.data(), data.size());
  } catch (const GameError&) {
    return;
  }
  Require(!picture.Empty(), "a loaded picture has pixels");
  Require(picture.Pixels().size() ==
              static_cast<size_t>(picture.Width()) * static_cast<size_t>(picture.Height()),
          "a picture holds width × height pixels");

  // The same bytes as a file go through the sprite loader.
  static const ScratchFile file(".lc");
  Bitmap onBlack, onWhite;
  SdlImageFiles files;
  LoadKeyedSprite(files, onBlack, onWhite, file.Write(data));
  Require(onBlack.Width() == picture.Width() && onWhite.Height() == picture.Height(),
          "the keyed copies take the picture's size");
  for (size_t i = 0; i < picture.Pixels().size(); ++i) {
    const uint32_t p = picture.Pixels()[i];
    const bool key = p == kKeyGreen;
    Require(onBlack.Pixels()[i] == (key ? kBlack : p) && onWhite.Pixels()[i] == (key ? kWhite : p),
            "only the key green is replaced");
  }

  FuzzGame& g = FuzzGame::Get(dataDir);
  g.Forget();
  SheetsInPlace sheets(g);
  const int level = static_cast<int>(data.size() % 4);
  std::unique_ptr<Bitmap> title = std::make_unique<Bitmap>(picture);
  Bitmap* const roles[] = {&PartsSheet, &PanelSheet, &MenuBack};
  for (Bitmap* role : roles) {
    std::swap(*role, picture);
    detail::DrawEveryScreen(g, level);
    std::swap(*role, picture);
  }
  std::swap(SpriteOnBlack, onBlack);
  std::swap(SpriteOnWhite, onWhite);
  detail::DrawEveryScreen(g, level);
  std::swap(SpriteOnBlack, onBlack);
  std::swap(SpriteOnWhite, onWhite);
  std::swap(TitleImage, title);
  detail::DrawEveryScreen(g, level);
  std::swap(TitleImage, title);
}

}  // namespace tilkana::fuzz
