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

void ReleaseSharedBitmaps() {
  for (Bitmap* b : {&BackBuffer, &PlayBase, &MenuBack, &PartsSheet, &SpriteOnBlack, &PanelSheet,
                    &SpriteOnWhite, &MojiCanvas})
    *b = Bitmap();
  TitleImage.reset();
}

}  // namespace tilkana
