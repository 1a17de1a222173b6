// SPDX-License-Identifier: MIT
// Typing the three-glyph name of a new rank entry.
#include "base/form.h"
#include "base/sheet_layout.h"
#include "gfx/bitmaps.h"
#include "gfx/splash.h"

namespace tilkana {

void TForm1::NameEntryAction(Action a) {
  int* name = Ranks.RankName[Entry.EntryLevel][Entry.EntryRank];
  int& c = name[Entry.EntryChar];
  switch (a) {
    case Action::Right:
      c = c + 1 > 29 ? 0 : c + 1;
      RankDraw();
      break;
    case Action::Left:
      c = c - 1 < 0 ? 29 : c - 1;
      RankDraw();
      break;
    case Action::Confirm:
      if (c == 29 || Entry.EntryChar == 2) {
        FinishName();
      } else {
        name[Entry.EntryChar + 1] = c;
        Entry.EntryChar = Entry.EntryChar + 1;
        RankDraw();
      }
      break;
    case Action::Back:
      if (Entry.EntryChar > 0) {
        c = 28;
        Entry.EntryChar = Entry.EntryChar - 1;
        RankDraw();
      }
      break;
    default:
      break;
  }
}

void TForm1::FinishName() {
  int* name = Ranks.RankName[Entry.EntryLevel][Entry.EntryRank];
  if (name[Entry.EntryChar] == 29)
    for (int k = Entry.EntryChar; k < 3; ++k) name[k] = 28;
  RankDraw();
  // The name is done: its prompt and keys go while it is held.
  const auto ground = [](layout::Box b, int x, int y) {
    BitBlt(BackBuffer, x, y, b.w, b.h, MenuBack, x, y);
  };
  ground(layout::kNamePrompt, layout::kPromptX, layout::kPromptY);
  ground(layout::kNameKeys, layout::kKeysX, layout::kKeysY);
  Present();
  if (ReviewOn) {
    // Z goes on to the review at once; the wipe comes when the player
    // leaves it for the title.
    WaitOrConfirm(2000, false);
    ReviewOpen();
    return;
  }
  WaitSince(P.clock.GetTickCount(), 2000, false);
  CloseWipe(P, Image1);
  TitleDraw();
  Present();
  Scene = SceneId::TitleMenu;
}

}  // namespace tilkana
