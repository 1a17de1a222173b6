// SPDX-License-Identifier: MIT
#include "gfx/bitmaps.h"

#include "gfx/draw.h"
#include "platform/file_read.h"

namespace tilkana {

Bitmap BackBuffer;
Bitmap PlayBase;
Bitmap MenuBack;
Bitmap PartsSheet;
// Drawn as a pair with SpriteOnWhite: DrawKeyed ANDs the white copy into the target, then ORs this
// one, so both must come from the same sheet.
Bitmap SpriteOnBlack;
Bitmap PanelSheet;
Bitmap SpriteOnWhite;
Bitmap MojiCanvas;
// Null until TitleInit loads it; TitleDraw skips the picture while it is null.
std::unique_ptr<Bitmap> TitleImage;

Bitmap LoadPicture(ImageFiles& files, const std::string& baseDir, const std::string& name,
                   Language language) {
  if (language == Language::Japanese) {
    // Only a missing one gives way to the English picture: one that is there
    // but cannot be read is reported like any other picture.
    const std::string japanese = baseDir + "lc/ja/" + name;
    if (ReadFileStart(japanese, 0).fault != FileFault::Missing) return files.LoadFile(japanese);
  }
  // No separator is added, so baseDir must already end in one.
  return files.LoadFile(baseDir + "lc/" + name);
}

void BuildPlayBase(KeyHands hands) {
  // The full background goes first: it covers the last round's key strip, which may be for other
  // hands.
  BitBlt(PlayBase, 0, 0, 640, 480, MenuBack, 0, 0);
  // Box tops fall at y = 25, 105, 185 and 265.
  for (int i = 0; i < 4; ++i)
    CopyRegion(PlayBase, 420, 25 + 80 * i, PartsSheet, layout::kCandidateBox);
  CopyRegion(PlayBase, 20, 420, PartsSheet, layout::kScoreCaption);
  CopyRegion(PlayBase, 225, 420, PartsSheet, layout::kTimeCaption);
  CopyRegion(PlayBase, 350, 420, PartsSheet, layout::kStageCaption);
  CopyRegionIfHeld(PlayBase, layout::kKeysX, layout::kKeysY, PartsSheet,
                   KeyStrip(KeyLine::Choose, hands));
}

void ReleaseSharedBitmaps() {
  // The globals themselves live on as empty bitmaps.
  for (Bitmap* b : {&BackBuffer, &PlayBase, &MenuBack, &PartsSheet, &SpriteOnBlack, &PanelSheet,
                    &SpriteOnWhite, &MojiCanvas})
    *b = Bitmap();
  TitleImage.reset();
}

}  // namespace tilkana
