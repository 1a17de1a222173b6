// SPDX-License-Identifier: MIT
#include "gfx/bitmaps.h"

namespace tilkana {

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
  for (int i = 0; i < 4; ++i) BitBlt(PlayBase, 420, 25 + 80 * i, 60, 60, PartsSheet, 240, 360);
  BitBlt(PlayBase, 20, 420, 80, 32, PartsSheet, 160, 360);
  BitBlt(PlayBase, 225, 420, 64, 32, PartsSheet, 256, 456);
  BitBlt(PlayBase, 350, 420, 80, 32, PartsSheet, 320, 456);
}

void ReleaseSharedBitmaps() {
  for (Bitmap* b : {&BackBuffer, &PlayBase, &MenuBack, &PartsSheet, &SpriteOnBlack, &PanelSheet,
                    &SpriteOnWhite, &MojiCanvas})
    *b = Bitmap();
  TitleImage.reset();
}

}  // namespace tilkana
