// SPDX-License-Identifier: MIT
// The panel sheet: the 180×180 pieces the opening, clear and game-over
// sequences lay over the top-left and bottom-right of the question panel.
#include <string>

#include "art.h"
#include "base/sheet_layout.h"
#include "style.h"

namespace tilkana::assets {
namespace {

using namespace layout;

struct Piece {
  const char* word;      // large Latin word
  const char* subtitle;  // small Japanese line under it (the Japanese set swaps the two)
  Rgb color;
  int row, col;
  const char* seal = nullptr;  // kanji of a red seal in the corner, if any
};

// A round red seal, stamped in the corner of a closing piece.
void Seal(Canvas& c, FontBox& fonts, Box b, const char* kanji) {
  const double cx = b.x + b.w / 2.0, cy = b.y + b.h / 2.0, r = b.w / 2.0;
  c.Disc(cx, cy, r, style::kVermilion);
  c.Ring(cx, cy, r - 3, r - 4.5, style::kPaper);
  Lettering l;
  l.face = Face::Gothic;
  l.px = style::kSealPx;
  l.color = style::kPaper;
  l.align = Align::Centre;
  c.Letter(fonts, kanji, b, l);
}

void DrawPiece(Canvas& c, FontBox& fonts, const Piece& p, Lang lang) {
  const bool japanese = lang == Lang::Japanese;
  const Box b = PanelPiece(p.row, p.col);
  // Same paper as the panel quarter the piece covers.
  Paper(c, b, 180 * p.col, 180 * p.col);
  // A plaque that holds both lines with room to spare; a seal sits below it.
  const Box plaque{b.x + 14, b.y + 28, 152, 112};
  c.RoundRect(plaque, 14, Mix(style::kPaper, style::kPaperLine, 0.6));

  Lettering word;
  if (japanese) word.face = Face::Gothic;
  word.px = style::kWordPx;
  word.color = p.color;
  word.align = Align::Centre;
  word.shadow = 2;
  word.shadow_color = Mix(p.color, style::kPaperLine, 0.65);
  c.Letter(fonts, japanese ? p.subtitle : p.word, {plaque.x, plaque.y + 6, plaque.w, 56}, word);

  Lettering sub;
  sub.face = japanese ? Face::Latin : Face::Gothic;
  sub.px = style::kKanaPx;
  sub.color = style::kInk;
  sub.align = Align::Centre;
  c.Letter(fonts, japanese ? p.word : p.subtitle, {plaque.x, plaque.y + 62, plaque.w, 44}, sub);
  if (p.seal) Seal(c, fonts, {b.x + 138, b.y + 138, 38, 38}, p.seal);
}

}  // namespace

Canvas DrawPanelSheet(FontBox& fonts, Lang lang) {
  Canvas c(kPanelSheetW, kPanelSheetH, style::kPaper);
  const Piece pieces[] = {
      {"READY", "よーい", style::kAzure, 0, 0},
      {"GO!", "はじめ!", style::kVermilion, 0, 1},
      {"STAGE", "ステージ", style::kAzure, 1, 0},
      {"CLEAR!", "クリア!", style::kVermilion, 1, 1, "合"},
      {"GAME", "ゲーム", style::kInk, 2, 0},
      {"OVER", "オーバー", style::kInk, 2, 1, "終"},
  };
  for (const Piece& p : pieces) DrawPiece(c, fonts, p, lang);
  return c;
}

}  // namespace tilkana::assets
