// SPDX-License-Identifier: MIT
// The save file's sweep: two thousand damaged files, each read and shown on
// every screen that draws from it, with no error and no read outside a
// sheet. It reads no clock, so it runs once.
#include <array>
#include <random>

#include "game_fixture.h"

namespace tilkana::testing {
namespace {

class SaveFile : public GameTest {};

TEST_F(SaveFile, DamagedFilesNeverBreakTheScreens) {
  Boot();
  std::mt19937 rng(20240601);
  const auto act = [&](std::initializer_list<VKey> keys) {
    for (VKey k : keys) fake_->Hold(k);
    form_->Key();
    fake_->ReleaseAll();
    form_->Key();
  };
  for (int i = 0; i < 2000; ++i) {
    std::vector<uint8_t> bytes(rng() % 200);
    for (auto& b : bytes) b = static_cast<uint8_t>(rng());
    // Favour the values at the edges of the ranges.
    if (i % 3 == 0)
      for (auto& b : bytes)
        b = static_cast<uint8_t>(std::array<int, 8>{0, 1, 2, 3, 26, 29, 30, 255}[rng() % 8]);
    WriteBytes(Data("data.ktn"), bytes);
    ASSERT_EQ(form_->RankLoad(), 0);
    for (SceneId scene :
         {SceneId::RankView0, SceneId::RankView1, SceneId::RankView2, SceneId::RankView3}) {
      form_->Scene = scene;
      form_->RankDraw();
    }
    form_->Menu.MenuPos = static_cast<int>(rng() % 6);
    form_->OptionDraw();
    form_->Menu.MenuPos = 0;
    form_->TitleDraw();

    // Options: each value item steps on from whatever it held.
    form_->Scene = SceneId::Options;
    form_->Menu.MenuPos = 1 + static_cast<int>(rng() % 3);
    act({VKey::Z});
    ASSERT_EQ(form_->Scene, SceneId::Options);

    // A result against the damaged table, then its name.
    form_->Round.Level = static_cast<int>(rng() % 4);
    form_->Round.Score = static_cast<int>(rng() % 20000) - 100;
    form_->Round.Stage = 1 + static_cast<int>(rng() % 26);
    form_->Entry.EntryRank = 99;
    form_->RankCheck();
    form_->Scene = SceneId::NameEntry;
    form_->Entry.EntryLevel = form_->Round.Level;
    form_->Entry.EntryRank = 0;
    form_->Entry.EntryChar = static_cast<int>(rng() % 3);
    form_->RankDraw();
    act({VKey::Right});
    act({VKey::Left});
    act({VKey::Left});
    act({VKey::X});
    const int* name = form_->Ranks.RankName[form_->Entry.EntryLevel][0];
    const bool finishes = name[form_->Entry.EntryChar] == 29 || form_->Entry.EntryChar == 2;
    if (!finishes || i % 100 == 0) act({VKey::Z});
  }
  EXPECT_TRUE(fake_->errors.empty());
}

}  // namespace
}  // namespace tilkana::testing
