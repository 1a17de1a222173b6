// SPDX-License-Identifier: MIT
// The shared bitmaps, program globals as every screen draws from them.
#pragma once

#include <memory>

#include "platform/bitmap.h"

namespace tilkana {

extern Bitmap BackBuffer;
extern Bitmap PlayBase;
extern Bitmap MenuBack;
extern Bitmap PartsSheet;
extern Bitmap SpriteOnBlack;
extern Bitmap PanelSheet;
extern Bitmap SpriteOnWhite;
extern Bitmap MojiCanvas;
extern std::unique_ptr<Bitmap> TitleImage;

// The play screen without its moving parts: the menu background, four
// candidate boxes, the score, time and stage captions, and the keys.
void BuildPlayBase();

// Frees every pixel of the shared bitmaps (the form's destruction).
void ReleaseSharedBitmaps();

}  // namespace tilkana
