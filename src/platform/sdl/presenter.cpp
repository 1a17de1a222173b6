// SPDX-License-Identifier: MIT
// The game's frames mostly change in small places, and at 3× every pixel
// written is nine: so each row is compared with what the surface shows and
// only its changed span is scaled, converted and written.
#include "platform/sdl/presenter.h"

#include <algorithm>
#include <cstring>

#include "platform/sdl/pixel_scale.h"

namespace tilkana {

namespace {

bool Direct32(const SDL_Surface* s) {
  return s->format->format == SDL_PIXELFORMAT_ARGB8888 ||
         s->format->format == SDL_PIXELFORMAT_RGB888;
}

// Past this many rectangles one band from the first to the last is cheaper
// to hand over than the list.
constexpr size_t kMostRects = 16;

// A span right below the last one widens it. Once a row: kept inline.
[[gnu::always_inline]] inline void Merge(std::vector<SDL_Rect>& rects, const SDL_Rect& span) {
  if (!rects.empty() && rects.back().y + rects.back().h == span.y) {
    SDL_Rect& last = rects.back();
    const int l = std::min(last.x, span.x), r = std::max(last.x + last.w, span.x + span.w);
    last = {l, last.y, r - l, last.h + span.h};
  } else {
    rects.push_back(span);
  }
}

}  // namespace

bool Presenter::Draw(const Bitmap& pic, SDL_Surface* s, int most, PictureFill fill) {
  rects_.clear();
  whole_ = false;
  const int pw = pic.Width(), ph = pic.Height();
  const Placement at = FitPicture({s->w, s->h}, {pw, ph}, most, fill);
  if (pic.Empty() || at.width <= 0 || at.height <= 0) return true;
  const Painted now{s, s->w, s->h, at};
  const bool direct = at.width == pw && at.height == ph && Direct32(s);
  const bool full = stale_ || !(now == painted_) ||
                    (!direct && (shadow_.Width() != pw || shadow_.Height() != ph));
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  const int bpp = s->format->BytesPerPixel;
  auto target = [&](int y) {
    return static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch +
           static_cast<size_t>(at.left) * bpp;
  };
  if (full) {
    if (at.width != s->w || at.height != s->h)
      SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    if (!direct) shadow_ = Bitmap(pw, ph);
    columns_.resize(static_cast<size_t>(at.width));
    for (int x = 0; x < at.width; ++x)
      columns_[x] = static_cast<int>(static_cast<long long>(x) * pw / at.width);
    rowBuf_.resize(static_cast<size_t>(pw) * bpp);
  }
  const int n = at.width / pw;  // 0 unless a whole factor
  const bool whole = n * pw == at.width && n * ph == at.height;
  // Enlarged between whole factors: the changed spans are gathered first,
  // since each target row blends two source rows.
  const bool smooth = !whole && at.width > pw;
  if (smooth) {
    spans_.assign(static_cast<size_t>(ph), {0, 0});
    if (!smooth_.Prepared(pw, ph, at.width, at.height)) smooth_.Prepare(pw, ph, at.width, at.height);
  }
  // Target column where source column x begins (nearest neighbour).
  auto column = [&](int x) {
    return static_cast<int>((static_cast<long long>(x) * at.width + pw - 1) / pw);
  };
  for (int y = 0; y < ph; ++y) {
    const uint32_t* src = pic.Row(y);
    int lo = 0, hi = pw;
    if (!full) {
      // The surface holds the last picture as it is at 1×; else the shadow does.
      const uint32_t* was = direct ? reinterpret_cast<const uint32_t*>(target(at.top + y))
                                   : static_cast<const Bitmap&>(shadow_).Row(y);
      // memcmp by blocks of 32 pixels, then pixel by pixel: a plain loop is
      // several times slower.
      constexpr int kBlock = 32;
      while (lo + kBlock <= pw && std::memcmp(src + lo, was + lo, kBlock * 4) == 0) lo += kBlock;
      while (lo < pw && src[lo] == was[lo]) ++lo;
      if (lo == pw) continue;  // the same row
      while (hi - kBlock >= lo && std::memcmp(src + hi - kBlock, was + hi - kBlock, kBlock * 4) == 0)
        hi -= kBlock;
      while (src[hi - 1] == was[hi - 1]) --hi;
    }
    const size_t spanBytes = static_cast<size_t>(hi - lo) * sizeof(uint32_t);
    if (!direct) std::memcpy(shadow_.Row(y) + lo, src + lo, spanBytes);
    if (smooth) {
      spans_[y] = {lo, hi};
      continue;
    }
    // Target rows [y0, y1) and columns [x0, x1) show the span.
    const int y0 = at.top + static_cast<int>((static_cast<long long>(y) * at.height + ph - 1) / ph);
    const int y1 =
        at.top + static_cast<int>((static_cast<long long>(y + 1) * at.height + ph - 1) / ph);
    const int x0 = column(lo), x1 = column(hi);
    if (y0 >= y1 || x0 >= x1) continue;
    uint8_t* row = target(y0);
    if (direct) {
      std::memcpy(row + static_cast<size_t>(lo) * 4, src + lo, spanBytes);
    } else if (Direct32(s) && whole && n <= 4) {
      // Writes all n target rows of the span.
      ScaleSpan(src + lo, hi - lo, n, reinterpret_cast<uint32_t*>(row) + x0,
                static_cast<size_t>(s->pitch) / sizeof(uint32_t));
    } else {
      const uint8_t* from = reinterpret_cast<const uint8_t*>(src);
      int fromBpp = 4;
      if (!Direct32(s)) {
        SDL_ConvertPixels(hi - lo, 1, SDL_PIXELFORMAT_ARGB8888, src + lo,
                          static_cast<int>(spanBytes), s->format->format,
                          rowBuf_.data() + static_cast<size_t>(lo) * bpp, (hi - lo) * bpp);
        from = rowBuf_.data();
        fromBpp = bpp;
      }
      for (int x = x0; x < x1; ++x)
        std::memcpy(row + static_cast<size_t>(x) * bpp,
                    from + static_cast<size_t>(columns_[x]) * fromBpp, bpp);
      const size_t off = static_cast<size_t>(x0) * bpp, len = static_cast<size_t>(x1 - x0) * bpp;
      for (int r = y0 + 1; r < y1; ++r) std::memcpy(target(r) + off, row + off, len);
    }
    Merge(rects_, {at.left + x0, y0, x1 - x0, y1 - y0});
  }
  if (smooth) DrawSmooth(pic, s, at, full);
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  painted_ = now;
  drawn_ = &pic;
  drawnVersion_ = pic.Version();
  stale_ = false;
  whole_ = full;
  if (!full && rects_.size() > kMostRects) {
    SDL_Rect band = rects_.front();
    for (const SDL_Rect& r : rects_) SDL_UnionRect(&band, &r, &band);
    rects_.assign(1, band);
  }
  return true;
}

void Presenter::DrawSmooth(const Bitmap& pic, SDL_Surface* s, const Placement& at, bool full) {
  const int bpp = s->format->BytesPerPixel;
  smoothRow_.resize(static_cast<size_t>(at.width));
  auto rowAt = [&](int y) { return pic.Row(y); };
  for (int y = 0; y < at.height; ++y) {
    const auto [a, b] = smooth_.SourceRows(y);
    int lo = full ? 0 : std::min(spans_[a].second > spans_[a].first ? spans_[a].first : pic.Width(),
                                 spans_[b].second > spans_[b].first ? spans_[b].first : pic.Width());
    int hi = full ? pic.Width() : std::max(spans_[a].second, spans_[b].second);
    if (lo >= hi) continue;
    const auto [x0, x1] = smooth_.Columns(lo, hi);
    if (x0 >= x1) continue;
    smooth_.Row(rowAt, y, x0, x1, smoothRow_.data());
    uint8_t* row = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(at.top + y) * s->pitch +
                   static_cast<size_t>(at.left + x0) * bpp;
    if (Direct32(s))
      std::memcpy(row, smoothRow_.data(), static_cast<size_t>(x1 - x0) * 4);
    else
      SDL_ConvertPixels(x1 - x0, 1, SDL_PIXELFORMAT_ARGB8888, smoothRow_.data(), (x1 - x0) * 4,
                        s->format->format, row, (x1 - x0) * bpp);
    Merge(rects_, {at.left + x0, at.top + y, x1 - x0, 1});
  }
}

}  // namespace tilkana
