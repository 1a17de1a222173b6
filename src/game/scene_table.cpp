// SPDX-License-Identifier: MIT
// Every scene in one table: EnterScene runs a row's entry, the frame loop its
// frame, Key reads its inputs and runs its action. A new scene is a SceneId,
// a row here and its own files.
#include "game/form.h"

namespace tilkana {

namespace {

constexpr Action kMenuRow[] = {Action::Up, Action::Down, Action::Confirm};
constexpr Action kNameRow[] = {Action::Right, Action::Left, Action::Confirm, Action::Back};
constexpr Action kViewRow[] = {Action::Confirm};
constexpr Action kReviewRow[] = {Action::Up,      Action::Down, Action::Left,   Action::Right,
                                 Action::Confirm, Action::Back, Action::Strokes};
constexpr Action kTitleStudy[] = {Action::Study};
constexpr Action kStudyRow[] = {Action::Up,       Action::Down,       Action::Left,
                                Action::Right,    Action::Confirm,    Action::Back,
                                Action::Practice, Action::Daily,      Action::LookAlikes,
                                Action::NextPane};

// Codes appear once; the ranking views' levels are 0, 1, 2, 3 in code order.
// A row that reads input has an action, and one that reads none has none.
template <size_t N>
constexpr bool WellFormed(const TForm1::SceneRow (&rows)[N]) {
  int nextLevel = 0;
  for (size_t i = 0; i < N; ++i) {
    for (size_t j = 0; j < i; ++j)
      if (rows[j].id == rows[i].id) return false;
    if (rows[i].level >= 0 && rows[i].level != nextLevel++) return false;
    if (rows[i].inputs.empty() != (rows[i].action == nullptr)) return false;
    if (!rows[i].reviewInputs.empty() && rows[i].action == nullptr) return false;
  }
  return true;
}

}  // namespace

std::span<const TForm1::SceneRow> TForm1::Scenes() {
  // Entries, frames and actions: the form's own routines.
  constexpr auto title = [](TForm1& f, SceneId from) { f.TitleEnter(from); };
  constexpr auto options = [](TForm1& f, SceneId from) { f.OptionsEnter(from); };
  constexpr auto play = [](TForm1& f, SceneId) { f.PlayEnter(); };
  constexpr auto nameEntry = [](TForm1& f, SceneId) { f.NameEntryEnter(); };
  constexpr auto ranking = [](TForm1& f, SceneId) { f.RankDraw(); };
  constexpr auto review = [](TForm1& f, SceneId) { f.ReviewOpen(); };
  constexpr auto study = [](TForm1& f, SceneId from) { f.StudyEnter(from); };
  constexpr auto boot = [](TForm1& f) { f.BootScene(); };
  constexpr auto keys = [](TForm1& f) { f.Key(); };
  constexpr auto playing = [](TForm1& f) { f.PlayScene(); };
  constexpr auto onTitle = [](TForm1& f, Action a) { f.TitleAction(a); };
  constexpr auto onOptions = [](TForm1& f, Action a) { f.OptionAction(a); };
  constexpr auto onPlay = [](TForm1& f, Action a) { f.PlayAction(a); };
  constexpr auto onName = [](TForm1& f, Action a) { f.NameEntryAction(a); };
  constexpr auto onView = [](TForm1& f, Action a) { f.RankViewAction(a); };
  constexpr auto onReview = [](TForm1& f, Action a) { f.ReviewAction(a); };
  constexpr auto onStudy = [](TForm1& f, Action a) { f.StudyAction(a); };
  static constexpr SceneRow kScenes[] = {
      {SceneId::Boot, nullptr, boot, {}, nullptr, -1, {}},
      {SceneId::TitleMenu, title, keys, kMenuRow, onTitle, -1, kTitleStudy},
      {SceneId::Options, options, keys, kMenuRow, onOptions, -1, {}},
      {SceneId::Play, play, playing, kMenuRow, onPlay, -1, {}},
      {SceneId::NameEntry, nameEntry, keys, kNameRow, onName, -1, {}},
      // Entered and left inside one frame's sequence.
      {SceneId::RankAfterRound, ranking, nullptr, {}, nullptr, -1, {}},
      {SceneId::RankView0, ranking, keys, kViewRow, onView, 0, {}},
      {SceneId::RankView1, ranking, keys, kViewRow, onView, 1, {}},
      {SceneId::RankView2, ranking, keys, kViewRow, onView, 2, {}},
      {SceneId::RankView3, ranking, keys, kViewRow, onView, 3, {}},
      {SceneId::Review, review, keys, kReviewRow, onReview, -1, {}},
      {SceneId::Study, study, keys, kStudyRow, onStudy, -1, {}},
      // A round being set up; a frame that begins here follows an error in it.
      {SceneId::Busy, nullptr, nullptr, {}, nullptr, -1, {}},
  };
  static_assert(WellFormed(kScenes));
  return kScenes;
}

const TForm1::SceneRow* TForm1::FindScene(SceneId scene) {
  for (const SceneRow& row : Scenes())
    if (row.id == scene) return &row;
  return nullptr;
}

void TForm1::EnterScene(SceneId to) {
  const SceneId from = Scene;
  // A round begun on the study screen: its review leaves for the study
  // screen, not the title.
  if (to == SceneId::TitleMenu && from == SceneId::Review && BackToStudy) to = SceneId::Study;
  if (to == SceneId::Study || to == SceneId::TitleMenu) BackToStudy = false;
  Scene = to;
  const SceneRow* row = FindScene(to);
  if (row != nullptr && row->enter != nullptr) row->enter(*this, from);
}

const TForm1::SceneRow* TForm1::RankViewOf(int level) {
  if (level < 0) return nullptr;
  for (const SceneRow& row : Scenes())
    if (row.level == level) return &row;
  return nullptr;
}

}  // namespace tilkana
