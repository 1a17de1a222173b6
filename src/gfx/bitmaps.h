// SPDX-License-Identifier: MIT
// The shared bitmaps, program globals as every screen draws from them.
#pragma once

#include <memory>
#include <string>

#include "base/key_names.h"
#include "platform/bitmap.h"
#include "platform/image_file.h"
#include "platform/translate.h"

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

// Picture file `name` of the game's folder `baseDir`: lc/<name>, or for a
// Japanese player lc/ja/<name>, the picture lettered in Japanese, unless
// there is none (the sheets without words have none). Throws as ImageFiles
// does.
Bitmap LoadPicture(ImageFiles& files, const std::string& baseDir, const std::string& name,
                   Language language);

// The play screen without its moving parts: the menu background, four
// candidate boxes, the score, time and stage captions, and the keys for the
// hands that hold them.
void BuildPlayBase(KeyHands hands = KeyHands::Keyboard);

// Frees every pixel of the shared bitmaps (the form's destruction).
void ReleaseSharedBitmaps();

}  // namespace tilkana
