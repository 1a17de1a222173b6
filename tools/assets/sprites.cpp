// The sprite sheet: answer frame, menu cursor, right and wrong marks, all
// hard-edged on key green so no greenish fringe survives the keyed copy.
#include "art.h"
#include "layout.h"
#include "style.h"

namespace tilkana::assets {
namespace {

using namespace layout;

void AnswerFrame(Canvas& c) {
  const Box b = kAnswerFrame;
  c.RoundRect(b, 6, 0x000000, true);
  c.RoundRect({b.x + 1, b.y + 1, b.w - 2, b.h - 2}, 5, style::kVermilion, true);
  c.RoundRect({b.x + 5, b.y + 5, b.w - 10, b.h - 10}, 2, 0xFFFFFF, true);
  c.Fill({b.x + 6, b.y + 6, b.w - 12, b.h - 12}, kKeyGreen);
  // Gold corner studs make the frame read as a selection, not a box.
  for (int cx : {b.x + 3, b.x + b.w - 4})
    for (int cy : {b.y + 3, b.y + b.h - 4}) c.Disc(cx + 0.5, cy + 0.5, 2.6, style::kGold, true);
}

// A triangle pointing inwards, drawn by rows so its edges stay hard.
void Arrow(Canvas& c, int x_base, int dir, int cy, int half, Rgb fill) {
  for (int dy = -half; dy <= half; ++dy) {
    const int len = half - (dy < 0 ? -dy : dy);
    for (int k = 0; k <= len && k < 8; ++k) c.Set(x_base + dir * k, cy + dy, fill);
  }
}

void Cursor(Canvas& c) {
  const Box b = kCursor;
  const int cy = b.y + b.h / 2;
  // Outline first, then the body one pixel smaller; all within the 8 columns
  // each side that the label leaves free.
  Arrow(c, b.x, 1, cy, 9, 0x000000);
  Arrow(c, b.x, 1, cy, 7, style::kGold);
  Arrow(c, b.x + b.w - 1, -1, cy, 9, 0x000000);
  Arrow(c, b.x + b.w - 1, -1, cy, 7, style::kGold);
  // Corner brackets, two pixels thick, outside the label's 64 columns.
  for (int x : {b.x, b.x + b.w - 2}) {
    c.Fill({x, b.y, 2, 7}, style::kVermilion);
    c.Fill({x, b.y + b.h - 7, 2, 7}, style::kVermilion);
  }
  for (int x : {b.x, b.x + b.w - 7}) {
    c.Fill({x, b.y, 7, 2}, style::kVermilion);
    c.Fill({x, b.y + b.h - 2, 7, 2}, style::kVermilion);
  }
}

void RightMark(Canvas& c) {
  const Box b = kRightMark;
  const double cx = b.x + 30, cy = b.y + 30;
  c.Ring(cx, cy, 28.5, 15.5, 0xFFFFFF, true);
  c.Ring(cx, cy, 27, 17, style::kVermilion, true);
}

void WrongMark(Canvas& c) {
  const Box b = kWrongMark;
  const double l = b.x + 9, r = b.x + 51, t = b.y + 9, bo = b.y + 51;
  c.Stroke(l, t, r, bo, 13, 0xFFFFFF, true);
  c.Stroke(r, t, l, bo, 13, 0xFFFFFF, true);
  c.Stroke(l, t, r, bo, 10, style::kAzure, true);
  c.Stroke(r, t, l, bo, 10, style::kAzure, true);
}

}  // namespace

Canvas DrawSprites() {
  Canvas c(kSpriteW, kSpriteH, kKeyGreen);
  AnswerFrame(c);
  Cursor(c);
  RightMark(c);
  WrongMark(c);
  return c;
}

}  // namespace tilkana::assets
