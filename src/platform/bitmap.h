// SPDX-License-Identifier: MIT
// 32-bit pixel buffers with a canvas (font and brush), and the rectangle
// operations every picture of the game is built from.
#pragma once

#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace tilkana {

// Pixels are 0xAARRGGBB with alpha always 0xFF, so that AND and OR copies
// keep pure white, pure black and the key green exact.
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kKeyGreen = 0xFF00FF00u;

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

struct Font {
  std::string face;
  int size = 0;  // points, at 96 pixels per inch
  uint32_t color = kBlack;
};

enum class BrushStyle { Solid, Clear };

struct Brush {
  BrushStyle style = BrushStyle::Solid;
  uint32_t color = kWhite;
};

struct Canvas {
  Font font;
  Brush brush;
};

// Pixel storage on page boundaries: every two bitmaps then stand alike
// against the cache and the 4 KiB address aliasing, so a frame copy costs
// the same whichever way the allocator happened to place them.
template <typename T>
struct PageAligned {
  using value_type = T;
  static constexpr std::align_val_t kAlign{4096};
  PageAligned() = default;
  template <typename U>
  PageAligned(const PageAligned<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), kAlign)); }
  void deallocate(T* p, size_t) { ::operator delete(p, kAlign); }
  bool operator==(const PageAligned&) const { return true; }
};

using PixelVector = std::vector<uint32_t, PageAligned<uint32_t>>;

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  // New pixels are black; pixels inside both sizes keep their value.
  void SetSize(int width, int height);

  // Writable access counts as a change (see Version).
  uint32_t* Row(int y) {
    version_ = ++lastVersion_;
    return pixels_.data() + static_cast<size_t>(y) * width_;
  }
  const uint32_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  uint32_t Pixel(int x, int y) const { return Row(y)[x]; }
  void SetPixel(int x, int y, uint32_t c) { Row(y)[x] = c; }
  const PixelVector& Pixels() const { return pixels_; }
  // Moves on whenever the pixels may have changed. Versions are drawn from
  // one counter for all bitmaps and travel with copies, so equal versions
  // mean equal pixels: an unchanged picture need not be shown again, and a
  // cache keyed on a source's version cannot mistake another picture for it.
  uint64_t Version() const { return version_; }

  Canvas canvas;

 private:
  int width_ = 0;
  int height_ = 0;
  uint64_t version_ = 0;
  PixelVector pixels_;
  // Bitmaps are only drawn on the UI thread: a plain counter will do.
  static inline uint64_t lastVersion_ = 0;
};

enum class Rop { Copy, And, Or };

// Copies the w×h rectangle at (sx, sy) of src to (x, y) of dst, combined by
// rop. The rectangle is clipped to both bitmaps; what lies outside either is
// left alone, so nothing is ever read or written outside a buffer.
void BitBlt(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy,
            Rop rop = Rop::Copy);

// The AND of andSrc's rectangle, then the OR of the same rectangle of
// orSrc, in one pass: exactly the two copies one after the other.
void AndOrBlt(Bitmap& dst, int x, int y, int w, int h, const Bitmap& andSrc, const Bitmap& orSrc,
              int sx, int sy);

// Fills the rectangle with the canvas's brush colour (clipped).
void FillRect(Bitmap& dst, const Rect& r);

// Copies src's rectangle into dst's, replacing every pixel of colour `key`
// by dst's brush colour. Both rectangles have the same size.
void BrushCopy(Bitmap& dst, const Rect& dest, const Bitmap& src, const Rect& source,
               uint32_t key);

}  // namespace tilkana
