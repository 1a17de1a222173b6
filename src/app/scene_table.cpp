// SPDX-License-Identifier: MIT
// Every scene in one table: the frame loop runs a row's frame, Key reads a
// row's inputs and runs its action. A new scene is one row.
#include "base/form.h"

namespace tilkana {

namespace {

constexpr Action kMenuRow[] = {Action::Up, Action::Down, Action::Confirm};
constexpr Action kNameRow[] = {Action::Right, Action::Left, Action::Confirm, Action::Back};
constexpr Action kViewRow[] = {Action::Confirm};
constexpr Action kReviewRow[] = {Action::Up,      Action::Down, Action::Left,   Action::Right,
                                 Action::Confirm, Action::Back, Action::Strokes};

// Codes appear once; the ranking views' levels are 0, 1, 2, 3 in code order.
// (That a row reading input has an action is a test's: GCC cannot compare
// member pointers at compile time in a debug build.)
template <size_t N>
constexpr bool WellFormed(const TForm1::SceneRow (&rows)[N]) {
  int nextLevel = 0;
  for (size_t i = 0; i < N; ++i) {
    for (size_t j = 0; j < i; ++j)
      if (rows[j].id == rows[i].id) return false;
    if (rows[i].level >= 0 && rows[i].level != nextLevel++) return false;
  }
  return true;
}

}  // namespace

std::span<const TForm1::SceneRow> TForm1::Scenes() {
  static constexpr SceneRow kScenes[] = {
      {SceneId::Boot, &TForm1::BootScene, {}, nullptr, -1},
      {SceneId::TitleMenu, &TForm1::Key, kMenuRow, &TForm1::TitleAction, -1},
      {SceneId::Options, &TForm1::Key, kMenuRow, &TForm1::OptionAction, -1},
      {SceneId::Play, &TForm1::PlayScene, kMenuRow, &TForm1::PlayAction, -1},
      {SceneId::NameEntry, &TForm1::Key, kNameRow, &TForm1::NameEntryAction, -1},
      // Set and left inside one frame's sequence.
      {SceneId::RankAfterRound, nullptr, {}, nullptr, -1},
      {SceneId::RankView0, &TForm1::Key, kViewRow, &TForm1::RankViewAction, 0},
      {SceneId::RankView1, &TForm1::Key, kViewRow, &TForm1::RankViewAction, 1},
      {SceneId::RankView2, &TForm1::Key, kViewRow, &TForm1::RankViewAction, 2},
      {SceneId::RankView3, &TForm1::Key, kViewRow, &TForm1::RankViewAction, 3},
      {SceneId::Review, &TForm1::Key, kReviewRow, &TForm1::ReviewAction, -1},
      // A frame that begins here follows an error in a round's set-up.
      {SceneId::Busy, nullptr, {}, nullptr, -1},
  };
  static_assert(WellFormed(kScenes));
  return kScenes;
}

const TForm1::SceneRow* TForm1::FindScene(SceneId scene) {
  for (const SceneRow& row : Scenes())
    if (row.id == scene) return &row;
  return nullptr;
}

const TForm1::SceneRow* TForm1::RankViewOf(int level) {
  if (level < 0) return nullptr;
  for (const SceneRow& row : Scenes())
    if (row.level == level) return &row;
  return nullptr;
}

}  // namespace tilkana
