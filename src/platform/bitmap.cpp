// SPDX-License-Identifier: MIT
// Rectangle operations on plain pixel buffers.
#include "platform/bitmap.h"

#include <algorithm>
#include <cstring>

namespace tilkana {

// Pixel storage and the clipped rectangle operations on it. The drawing functions trim their
// rectangle first, mostly through ClipSpan once per axis, and when nothing is left they return
// before asking for a writable row, so the destination's version stays as it was. Otherwise the
// non-const Row hands out the pixels and moves the version on, which is how caches and the
// presenter notice a change.
Bitmap::Bitmap(int width, int height) { SetSize(width, height); }

void Bitmap::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // An unchanged size keeps the pixels and the version, so this call does not clear a bitmap.
  if (width == width_ && height == height_) return;
  PixelVector next(static_cast<size_t>(width) * height, kBlack);
  const int w = std::min(width, width_);
  const int h = std::min(height, height_);
  // Row still steps by the old width_, so the size members may change only after this copy.
  for (int y = 0; y < h; ++y)
    std::memcpy(next.data() + static_cast<size_t>(y) * width, Row(y), w * sizeof(uint32_t));
  pixels_.swap(next);
  version_ = ++lastVersion_;
  width_ = width;
  height_ = height;
}

namespace {

// Clips one axis of a copy: the span [d, d + n) in a destination of size dn
// and [s, s + n) in a source of size sn.
bool ClipSpan(int& d, int& s, int& n, int dn, int sn) {
  if (n <= 0) return false;
  // Both starts move by the same amount to keep source and destination aligned: d = -5, s = 0, n =
  // 20 becomes d = 0, s = 5, n = 15.
  int shift = std::max({0, -d, -s});
  d += shift;
  s += shift;
  n -= shift;
  n = std::min({n, dn - d, sn - s});
  return n > 0;
}

}  // namespace

void BitBlt(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy,
            Rop rop) {
  if (!ClipSpan(x, sx, w, dst.Width(), src.Width())) return;
  if (!ClipSpan(y, sy, h, dst.Height(), src.Height())) return;
  if (&dst == &src) {
    // Onto itself: an ordered walk, bottom-up when rows overlap downwards.
    const bool backwards = y > sy;
    for (int i = 0; i < h; ++i) {
      // Copying down by one row from the top would overwrite row 1 before it was read as the
      // source of row 2.
      const int row = backwards ? h - 1 - i : i;
      uint32_t* d = dst.Row(y + row) + x;
      const uint32_t* s = src.Row(sy + row) + sx;
      if (rop == Rop::Copy)
        std::memmove(d, s, w * sizeof(uint32_t));
      else
        for (int k = 0; k < w; ++k) d[k] = rop == Rop::And ? d[k] & s[k] : d[k] | s[k];
    }
    return;
  }
  if (rop == Rop::Copy && x == 0 && sx == 0 && w == dst.Width() && w == src.Width()) {
    // Whole rows of both: one block. Row by row, glibc's copy slows down
    // tenfold when the two buffers sit a few bytes apart modulo 4 KiB.
    std::memcpy(dst.Row(y), src.Row(sy), static_cast<size_t>(w) * h * sizeof(uint32_t));
    return;
  }
  for (int i = 0; i < h; ++i) {
    // __restrict holds because a copy onto itself has already returned above.
    uint32_t* __restrict d = dst.Row(y + i) + x;
    const uint32_t* __restrict s = src.Row(sy + i) + sx;
    switch (rop) {
      case Rop::Copy:
        std::memcpy(d, s, w * sizeof(uint32_t));
        break;
      case Rop::And:
        for (int k = 0; k < w; ++k) d[k] &= s[k];
        break;
      case Rop::Or:
        for (int k = 0; k < w; ++k) d[k] |= s[k];
        break;
    }
  }
}

void AndOrBlt(Bitmap& dst, int x, int y, int w, int h, const Bitmap& andSrc, const Bitmap& orSrc,
              int sx, int sy) {
  // One clip can serve both sources only when their sizes match, and if dst is itself a source,
  // the AND pass may change what the OR pass reads.
  if (andSrc.Width() != orSrc.Width() || andSrc.Height() != orSrc.Height() || &dst == &andSrc ||
      &dst == &orSrc) {
    BitBlt(dst, x, y, w, h, andSrc, sx, sy, Rop::And);
    BitBlt(dst, x, y, w, h, orSrc, sx, sy, Rop::Or);
    return;
  }
  if (!ClipSpan(x, sx, w, dst.Width(), andSrc.Width())) return;
  if (!ClipSpan(y, sy, h, dst.Height(), andSrc.Height())) return;
  for (int i = 0; i < h; ++i) {
    uint32_t* __restrict d = dst.Row(y + i) + x;
    const uint32_t* __restrict a = andSrc.Row(sy + i) + sx;
    const uint32_t* __restrict o = orSrc.Row(sy + i) + sx;
    // Where a is white and o is black, d stays as it is; where both hold the same colour c, (d &
    // c) | c gives c.
    for (int k = 0; k < w; ++k) d[k] = (d[k] & a[k]) | o[k];
  }
}

void FillRect(Bitmap& dst, const Rect& r) {
  const int x0 = std::max(r.left, 0), x1 = std::min(r.right, dst.Width());
  const int y0 = std::max(r.top, 0), y1 = std::min(r.bottom, dst.Height());
  // std::fill needs its start not to lie past its end; an empty row range simply skips the loop.
  if (x0 >= x1) return;
  for (int y = y0; y < y1; ++y) std::fill(dst.Row(y) + x0, dst.Row(y) + x1, dst.canvas.brush.color);
}

void BrushCopy(Bitmap& dst, const Rect& dest, const Bitmap& src, const Rect& source,
               uint32_t key) {
  int x = dest.left, y = dest.top, sx = source.left, sy = source.top;
  // Nothing is scaled: if the rectangles differ, the smaller width and height apply.
  int w = std::min(dest.Width(), source.Width());
  int h = std::min(dest.Height(), source.Height());
  if (!ClipSpan(x, sx, w, dst.Width(), src.Width())) return;
  if (!ClipSpan(y, sy, h, dst.Height(), src.Height())) return;
  const uint32_t brush = dst.canvas.brush.color;
  for (int i = 0; i < h; ++i) {
    uint32_t* d = dst.Row(y + i) + x;
    const uint32_t* s = src.Row(sy + i) + sx;
    // The match is exact over all 32 bits, so a shade next to the key is copied as it is.
    for (int k = 0; k < w; ++k) d[k] = s[k] == key ? brush : s[k];
  }
}

}  // namespace tilkana
