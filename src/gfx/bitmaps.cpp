// SPDX-License-Identifier: MIT
#include "gfx/bitmaps.h"

#include "gfx/draw.h"

namespace tilkana {

// Holds the pictures that the screens share and composes one of them. BuildPlayBase draws from
// MenuBack and PartsSheet into PlayBase, so all three need their sizes and the two sources their
// pixels beforehand: the copies clip to a bitmap and never enlarge it.
Bitmap BackBuffer;
Bitmap PlayBase;
Bitmap MenuBack;
Bitmap PartsSheet;
Bitmap SpriteOnBlack;
Bitmap PanelSheet;
Bitmap SpriteOnWhite;
Bitmap MojiCanvas;
std::unique_ptr<Bitmap> TitleImage;

void BuildPlayBase() {
  BitBlt(PlayBase, 0, 0, 640, 480, MenuBack, 0, 0);
  for (int i = 0; i < 4; ++i)
    CopyRegion(PlayBase, 420, 25 + 80 * i, PartsSheet, layout::kCandidateBox);
  CopyRegion(PlayBase, 20, 420, PartsSheet, layout::kScoreCaption);
  CopyRegion(PlayBase, 225, 420, PartsSheet, layout::kTimeCaption);
  CopyRegion(PlayBase, 350, 420, PartsSheet, layout::kStageCaption);
  CopyRegionIfHeld(PlayBase, layout::kKeysX, layout::kKeysY, PartsSheet, layout::kChooseKeys);
}

void ReleaseSharedBitmaps() {
  // Assigning an empty Bitmap drops the pixels and also resets the canvas and the version.
  for (Bitmap* b : {&BackBuffer, &PlayBase, &MenuBack, &PartsSheet, &SpriteOnBlack, &PanelSheet,
                    &SpriteOnWhite, &MojiCanvas})
    *b = Bitmap();
  TitleImage.reset();
}

}  // namespace tilkana
