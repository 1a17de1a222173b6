// SPDX-License-Identifier: MIT
#include "round/play_screen.h"

#include <algorithm>
#include <cmath>

#include "gfx/draw.h"

namespace tilkana {

namespace {

// Compares each frame with a remembered copy of the last one and blits only the cells, candidate
// boxes and numbers that differ. That memory counts only while the buffer still has the version in
// drawn_ and the sources match; otherwise the whole screen is rebuilt. The answer sprite and the
// ring are painted over a finished frame and noted in overdrawn_ and ringed_, so the next Draw
// repairs just those places.
constexpr int kPanelX = 25, kPanelY = 25, kPanelSize = 360;
constexpr int kCandidateX = 420;
// A candidate's text and the cursor over it stay inside this box: one
// 45-point line, at most two characters.
constexpr int kCandidateW = 640 - kCandidateX, kCandidateH = 60;

int CandidateY(int j) { return 25 + 80 * j; }

// A ring around a candidate's box, in the 20 pixels between the boxes.
constexpr int kRingGap = 2, kRingWidth = 4;
// 6 pixels out on each side make a 72-pixel square, so a ring stays clear of the neighbouring
// boxes 20 pixels away.
constexpr int kRingOut = kRingGap + kRingWidth, kRingSize = 60 + 2 * kRingOut;

// Tiles along one side: 9 gives 3, 100 gives 10. The floor of 1 keeps DrawCell from dividing by
// zero.
int Side(int tileCount) { return std::max(1, static_cast<int>(std::sqrt(static_cast<double>(tileCount)))); }

}  // namespace

PlayScreen::Sources PlayScreen::SourcesOf(const Bitmap& dst, const PlayPicture& p) {
  return {p.base.Version(),      p.moji.Version(),  p.spriteOnBlack.Version(),
          p.spriteOnWhite.Version(), p.parts.Version(), dst.canvas.font,
          dst.canvas.brush.style, p.tileCount};
}

// With 25 tiles a cell is 72 pixels wide, so cell 7 is column 2, row 1, at (169, 97).
void PlayScreen::DrawCell(Bitmap& dst, const PlayPicture& p, int cell, int tile) {
  const int s = Side(p.tileCount);
  const int e = kPanelSize / s;
  const int x = kPanelX + e * (cell % s), y = kPanelY + e * (cell / s);
  if (tile >= 0)
    BitBlt(dst, x, y, e, e, p.moji, e * (tile % s), e * (tile / s));
  else
    BitBlt(dst, x, y, e, e, p.base, x, y);  // no tile there: the base shows
}

// The base goes first to wipe the old text and sprite, and the cursor last so that it lies over
// the text.
void PlayScreen::DrawCandidate(Bitmap& dst, const PlayPicture& p, int j) {
  const int y = CandidateY(j);
  BitBlt(dst, kCandidateX, y, kCandidateW, kCandidateH, p.base, kCandidateX, y);
  p.text.TextOut(dst, kCandidateX, y, p.candidates[j]);
  if (j == p.cursor)
    DrawKeyed(dst, p.spriteOnBlack, p.spriteOnWhite, kCandidateX, y, 60, 60, 0, 0);
}

void PlayScreen::Draw(Bitmap& dst, const PlayPicture& p) {
  const Sources now = SourcesOf(dst, p);
  const bool whole = !valid_ || dst.Version() != drawn_ || !(now == sources_);
  const int n = std::clamp(p.tileCount, 0, 100);

  // Which tile each cell shows: the last one drawn there, as when the
  // tiles are drawn in order over the base.
  std::array<int, 100> tileAt;
  tileAt.fill(-1);
  for (int i = 0; i < n; ++i)
    if (p.tilePos[i] >= 0 && p.tilePos[i] < n) tileAt[p.tilePos[i]] = i;

  if (whole) {
    // The base, but for the panel: its cells come next.
    BitBlt(dst, 0, 0, 640, kPanelY, p.base, 0, 0);
    // The side strips and the bands above and below leave out the panel, which the cells fill
    // exactly: 360 divides by 3, 4, 5 and 10.
    BitBlt(dst, 0, kPanelY, kPanelX, kPanelSize, p.base, 0, kPanelY);
    BitBlt(dst, kPanelX + kPanelSize, kPanelY, 640 - kPanelX - kPanelSize, kPanelSize, p.base,
           kPanelX + kPanelSize, kPanelY);
    BitBlt(dst, 0, kPanelY + kPanelSize, 640, 480 - kPanelY - kPanelSize, p.base, 0,
           kPanelY + kPanelSize);
  }
  for (int c = 0; c < n; ++c)
    if (whole || tileAt[c] != tileAt_[c]) DrawCell(dst, p, c, tileAt[c]);
  // Must come before the candidates: this patch also covers the left of the box, which the loop
  // below then redraws.
  if (!whole && ringed_ >= 0 && ringed_ < 4)
    BitBlt(dst, kCandidateX - kRingOut, CandidateY(ringed_) - kRingOut, kRingSize, kRingSize, p.base,
           kCandidateX - kRingOut, CandidateY(ringed_) - kRingOut);
  for (int j = 0; j < 4; ++j) {
    // A cursor move touches two boxes, the one it left and the one it reached.
    const bool cursorHere = j == p.cursor || j == cursor_;
    if (whole || j == overdrawn_ || j == ringed_ || p.candidates[j] != candidates_[j] ||
        (cursorHere && p.cursor != cursor_))
      DrawCandidate(dst, p, j);
  }
  if (whole || p.score != score_) DrawDigits(dst, p.parts, p.score, 6, 100, 420);
  if (whole || p.stage != stage_) DrawDigits(dst, p.parts, p.stage, 2, 430, 420);
  if (whole || p.timeLeft != timeLeft_) DrawDigits(dst, p.parts, p.timeLeft, 2, 290, 420);

  tileAt_ = tileAt;
  candidates_ = p.candidates;
  cursor_ = p.cursor;
  score_ = p.score;
  stage_ = p.stage;
  timeLeft_ = p.timeLeft;
  sources_ = now;
  overdrawn_ = -1;
  ringed_ = -1;
  // Read after all the drawing, so that this frame's own changes don't pass for someone else's.
  drawn_ = dst.Version();
  valid_ = true;
}

void PlayScreen::DrawOverCursor(Bitmap& dst, const PlayPicture& p, int sx, int sy) {
  // Asked before drawing, because the sprite itself changes the buffer.
  const bool ours = valid_ && dst.Version() == drawn_;
  DrawKeyed(dst, p.spriteOnBlack, p.spriteOnWhite, kCandidateX, CandidateY(p.cursor), 60, 60, sx,
            sy);
  if (!ours) return;  // someone else drew meanwhile: the next Draw is whole anyway
  overdrawn_ = p.cursor;
  drawn_ = dst.Version();
}

void PlayScreen::RingCandidate(Bitmap& dst, int j, uint32_t color) {
  if (j < 0 || j >= 4) return;
  const bool ours = valid_ && dst.Version() == drawn_;
  const int x = kCandidateX - kRingOut, y = CandidateY(j) - kRingOut, far = kRingSize - kRingWidth;
  // The brush style is part of Sources: left changed, it could make the next Draw a whole one.
  const Brush saved = dst.canvas.brush;
  dst.canvas.brush = Brush{BrushStyle::Solid, color};
  FillRect(dst, Rect{x, y, x + kRingSize, y + kRingWidth});
  FillRect(dst, Rect{x, y + far, x + kRingSize, y + kRingSize});
  FillRect(dst, Rect{x, y, x + kRingWidth, y + kRingSize});
  FillRect(dst, Rect{x + far, y, x + kRingSize, y + kRingSize});
  dst.canvas.brush = saved;
  // With drawn_ left as it was, the next Draw is whole and removes the ring without ringed_.
  if (!ours) return;
  ringed_ = j;
  drawn_ = dst.Version();
}

}  // namespace tilkana
