// SPDX-License-Identifier: MIT
// The ranking picture of one level: places, scores, names and stages.
#include "base/form.h"
#include "base/key_names.h"
#include "gfx/bitmaps.h"
#include "gfx/draw.h"

namespace tilkana {

void TForm1::RankDraw() {
  // A ranking view shows its own level; name entry and the table after a
  // round show the level just played.
  const SceneRow* scene = FindScene(Scene);
  const int level = scene != nullptr && scene->level >= 0 ? scene->level : Round.Level;
  BitBlt(BackBuffer, 0, 0, 640, 480, MenuBack, 0, 0);
  CopyRegion(BackBuffer, 0, 0, PartsSheet, layout::LevelCaption(level));
  CopyRegion(BackBuffer, 248, 80, PartsSheet, layout::kScoreCaption);
  CopyRegion(BackBuffer, 372, 80, PartsSheet, layout::kNameCaption);
  CopyRegion(BackBuffer, 480, 80, PartsSheet, layout::kStageCaption);
  for (int i = 0; i < 5; ++i) {
    const int y = 120 + 50 * i;
    CopyRegion(BackBuffer, 150, y, PartsSheet, layout::Place(i));
    // Values from a damaged file show clipped to the digits there are.
    const int score = Ranks.RankScore[level][i];
    DrawDigits(BackBuffer, PartsSheet, score < 0 ? 0 : score > 999999 ? 999999 : score, 6, 240, y);
    for (int j = 0; j < 3; ++j)
      DrawGlyph(BackBuffer, PartsSheet, Ranks.RankName[level][i][j], 380 + 16 * j, y);
    const int stage = Ranks.RankStage[level][i];
    if (stage == 26) {
      DrawGlyph(BackBuffer, PartsSheet, 0, 496, y);
      DrawGlyph(BackBuffer, PartsSheet, 11, 512, y);
      DrawGlyph(BackBuffer, PartsSheet, 11, 528, y);
    } else {
      DrawDigits(BackBuffer, PartsSheet, stage < 0 ? 0 : stage > 99 ? 99 : stage, 2, 504, y);
    }
  }
  // The keys where keys act: the table after a round takes none.
  if (Scene == SceneId::NameEntry) {
    CopyRegionIfHeld(BackBuffer, layout::kPromptX, layout::kPromptY, PartsSheet,
                     layout::kNamePrompt);
    CopyRegionIfHeld(BackBuffer, layout::kKeysX, layout::kKeysY, PartsSheet,
                     KeyStrip(KeyLine::Name, KeysInUse(Joy, Options)));
  } else if (scene != nullptr && scene->level >= 0) {
    CopyRegionIfHeld(BackBuffer, layout::kKeysX, layout::kKeysY, PartsSheet,
                     KeyStrip(KeyLine::Next, KeysInUse(Joy, Options)));
  }
}

void TForm1::RankViewAction(Action a) {
  if (a != Action::Confirm) return;
  // The fourth level's table shows only once that level is open.
  const int next = FindScene(Scene)->level + 1;
  const SceneRow* view = next < (Options.ExtraOpen == 1 ? 4 : 3) ? RankViewOf(next) : nullptr;
  if (view == nullptr) {
    Scene = SceneId::Options;
    OptionDraw();
  } else {
    Scene = view->id;
    RankDraw();
  }
}

}  // namespace tilkana
