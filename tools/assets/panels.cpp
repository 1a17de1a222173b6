// The panel sheet: the 180×180 pieces the opening, clear and game-over
// sequences lay over the top-left and bottom-right of the question panel.
#include <string>

#include "art.h"
#include "layout.h"
#include "style.h"

namespace tilkana::assets {
namespace {

using namespace layout;

struct Piece {
  const char* word;      // large Latin word
  const char* subtitle;  // small Japanese line under it
  Rgb color;
  int row, col;
  const char* seal = nullptr;  // kanji of a red seal in the corner, if any
};

// A round red seal, stamped in the corner of a closing piece.
void Seal(Canvas& c, FontBox& fonts, Box b, const char* kanji) {
  c.Disc(b.x + b.w / 2.0, b.y + b.h / 2.0, b.w / 2.0, style::kVermilion);
  c.Ring(b.x + b.w / 2.0, b.y + b.h / 2.0, b.w / 2.0 - 3, b.w / 2.0 - 5, style::kPaper);
  Lettering l;
  l.face = Face::Brush;
  l.pt = 24;
  l.color = style::kPaper;
  l.pad = 8;
  c.Letter(fonts, kanji, b, l);
}

void DrawPiece(Canvas& c, FontBox& fonts, const Piece& p) {
  const Box b = PanelPiece(p.row, p.col);
  // Same paper and grid as the panel quarter the piece covers.
  Paper(c, b, 180 * p.col, 180 * p.col);
  // A soft ink wash behind the lettering so it pops off the paper.
  c.RoundRect({b.x + 14, b.y + 34, 152, 112}, 14, Mix(style::kPaper, style::kPaperLine, 0.5));

  Lettering word;
  word.face = Face::Latin;
  word.pt = 52;
  word.color = p.color;
  word.outline = 3;
  word.outline_color = 0xFFFFFF;
  word.shadow = 3;
  word.pad = 0;
  c.Letter(fonts, p.word, {b.x + 12, b.y + 36, 156, 74}, word);

  Lettering sub;
  sub.face = Face::Gothic;
  sub.pt = 20;
  sub.color = style::kInk;
  sub.pad = 0;
  // With a seal in the corner the subtitle moves left to clear it.
  c.Letter(fonts, p.subtitle, {b.x + (p.seal ? 14 : 20), b.y + 110, p.seal ? 116 : 140, 32}, sub);
  if (p.seal) Seal(c, fonts, {b.x + 134, b.y + 134, 40, 40}, p.seal);
}

}  // namespace

Canvas DrawPanelSheet(FontBox& fonts) {
  Canvas c(kPanelSheetW, kPanelSheetH, style::kPaper);
  const Piece pieces[] = {
      {"READY", "よーい", style::kAzure, 0, 0},
      {"GO!", "はじめ!", style::kVermilion, 0, 1},
      {"STAGE", "ステージ", style::kAzure, 1, 0},
      {"CLEAR!", "クリア!", style::kVermilion, 1, 1, "合"},
      {"GAME", "ゲーム", style::kInk, 2, 0},
      {"OVER", "オーバー", style::kInk, 2, 1, "終"},
  };
  for (const Piece& p : pieces) DrawPiece(c, fonts, p);
  return c;
}

}  // namespace tilkana::assets
