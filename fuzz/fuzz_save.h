// SPDX-License-Identifier: MIT
// Save files from any bytes: decoded into the form, encoded back, and every
// screen that shows a saved value drawn from it, name entry included.
#pragma once

#include <algorithm>

#include "fuzz_check.h"
#include "fuzz_game.h"
#include "ranking/save_file.h"

namespace tilkana::fuzz {

namespace detail {

// The form as it starts: every saved field zero.
inline void ClearSaved(TForm1& f) {
  f.Options.FullScreen = f.Options.UseJoystick = f.Options.SoundOn = 0;
  f.Options.MusicMode = f.Options.ExtraOpen = 0;
  for (int l = 0; l < 4; ++l) {
    for (int r = 0; r < 5; ++r) {
      f.Ranks.RankScore[l][r] = 0;
      f.Ranks.RankStage[l][r] = 0;
      for (int k = 0; k < 3; ++k) f.Ranks.RankName[l][r][k] = 0;
    }
  }
}

}  // namespace detail

inline void FuzzSave(Bytes data, const std::string& dataDir) {
  FuzzGame& g = FuzzGame::Get(dataDir);
  TForm1& f = g.form;
  g.Forget();
  detail::ClearSaved(f);
  DecodeSave(f.Options, f.Ranks, data);
  const auto encoded = EncodeSave(f.Options, f.Ranks);
  const size_t n = std::min(data.size(), kSaveFileSize);
  Require(std::equal(encoded.begin(), encoded.begin() + n, data.begin()),
          "the bytes read are the bytes written back");
  Require(std::all_of(encoded.begin() + n, encoded.end(), [](uint8_t b) { return b == 0; }),
          "fields past the end of the file stay zero");

  SheetsInPlace sheets(g);
  f.Scene = SceneId::TitleMenu;
  f.Menu.MenuPos = 0;
  f.TitleDraw();
  f.Menu.MenuPos = f.Options.ExtraOpen == 1 ? 5 : 4;
  f.TitleDraw();

  // The options as saved, then each of the first four stepped once.
  f.Scene = SceneId::Options;
  f.Menu.MenuPos = 0;
  f.OptionDraw();
  for (int item = 0; item < 4; ++item) {
    f.Menu.MenuPos = item;
    g.Press(VKey::Z);
  }
  Require(f.Scene == SceneId::Options, "stepping an option stays on the options screen");
  const GameOptions& o = f.Options;
  Require(o.FullScreen <= 1 && o.SoundOn <= 1 && o.UseJoystick <= 1 && o.MusicMode >= 0 &&
              o.MusicMode <= 2,
          "a stepped option is in range whatever the file held");

  for (SceneId scene :
       {SceneId::RankView0, SceneId::RankView1, SceneId::RankView2, SceneId::RankView3}) {
    f.Scene = scene;
    f.RankDraw();
  }

  // A result entered into a table, then a name typed with the bytes that
  // follow the file's 165.
  const Bytes tail = data.size() > kSaveFileSize ? data.subspan(kSaveFileSize) : Bytes{};
  const auto at = [&](size_t i) -> uint32_t { return i < tail.size() ? tail[i] : 0; };
  f.Round.Level = static_cast<int>(at(0) % 4);
  f.Round.Score = static_cast<int>(at(1) | at(2) << 8 | at(3) << 16);
  f.Round.Stage = static_cast<int>(at(4) % 26) + 1;
  f.Entry.EntryRank = 99;
  f.RankCheck();
  if (f.Entry.EntryRank == 99) {
    f.Entry.EntryLevel = f.Round.Level;
    f.Entry.EntryRank = static_cast<int>(at(5) % 5);
  }
  f.Scene = SceneId::NameEntry;
  f.Entry.EntryChar = 0;
  f.RankDraw();
  constexpr VKey kKeys[4] = {VKey::Right, VKey::Left, VKey::Z, VKey::X};
  for (size_t i = 6; i < std::min<size_t>(tail.size(), 40) && f.Scene == SceneId::NameEntry; ++i) {
    g.Press(kKeys[tail[i] % 4]);
    Require(f.Entry.EntryChar >= 0 && f.Entry.EntryChar <= 2, "the name cursor stays on the name");
  }
  f.Scene = SceneId::RankAfterRound;
  f.RankDraw();
}

}  // namespace tilkana::fuzz
