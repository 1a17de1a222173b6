// Rectangle operations on plain pixel buffers.
#include "platform/bitmap.h"

#include <algorithm>
#include <cstring>

namespace tilkana {

Bitmap::Bitmap(int width, int height) { SetSize(width, height); }

void Bitmap::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  std::vector<uint32_t> next(static_cast<size_t>(width) * height, kBlack);
  const int w = std::min(width, width_);
  const int h = std::min(height, height_);
  for (int y = 0; y < h; ++y)
    std::memcpy(next.data() + static_cast<size_t>(y) * width, Row(y), w * sizeof(uint32_t));
  pixels_.swap(next);
  width_ = width;
  height_ = height;
}

namespace {

// Clips one axis of a copy: the span [d, d + n) in a destination of size dn
// and [s, s + n) in a source of size sn.
bool ClipSpan(int& d, int& s, int& n, int dn, int sn) {
  if (n <= 0) return false;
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
  // A copy of a bitmap onto itself with overlap would need an ordered walk;
  // the game never does it, but go bottom-up when rows overlap downwards.
  const bool backwards = &dst == &src && y > sy;
  for (int i = 0; i < h; ++i) {
    const int row = backwards ? h - 1 - i : i;
    uint32_t* d = dst.Row(y + row) + x;
    const uint32_t* s = src.Row(sy + row) + sx;
    switch (rop) {
      case Rop::Copy:
        std::memmove(d, s, w * sizeof(uint32_t));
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

void FillRect(Bitmap& dst, const Rect& r) {
  const int x0 = std::max(r.left, 0), x1 = std::min(r.right, dst.Width());
  const int y0 = std::max(r.top, 0), y1 = std::min(r.bottom, dst.Height());
  if (x0 >= x1) return;
  for (int y = y0; y < y1; ++y) std::fill(dst.Row(y) + x0, dst.Row(y) + x1, dst.canvas.brush.color);
}

void BrushCopy(Bitmap& dst, const Rect& dest, const Bitmap& src, const Rect& source,
               uint32_t key) {
  int x = dest.left, y = dest.top, sx = source.left, sy = source.top;
  int w = std::min(dest.Width(), source.Width());
  int h = std::min(dest.Height(), source.Height());
  if (!ClipSpan(x, sx, w, dst.Width(), src.Width())) return;
  if (!ClipSpan(y, sy, h, dst.Height(), src.Height())) return;
  const uint32_t brush = dst.canvas.brush.color;
  for (int i = 0; i < h; ++i) {
    uint32_t* d = dst.Row(y + i) + x;
    const uint32_t* s = src.Row(sy + i) + sx;
    for (int k = 0; k < w; ++k) d[k] = s[k] == key ? brush : s[k];
  }
}

}  // namespace tilkana
