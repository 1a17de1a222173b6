// SPDX-License-Identifier: MIT
// Puts the game's picture on a surface: only the rows and spans that changed
// since the last time, scaled by nearest neighbour and converted to the
// surface's format, and says which rectangles of the surface changed.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/bitmap.h"
#include "platform/sdl/smooth_scale.h"
#include "platform/window.h"

namespace tilkana {

class Presenter {
 public:
  // Writes `picture` into `surface` where FitPicture places it (at most
  // `most` times its size, enlarged as `fill` allows), black around it.
  // What the surface already shows of the picture is left alone. False when
  // the surface cannot be locked.
  bool Draw(const Bitmap& picture, SDL_Surface* surface, int most, PictureFill fill = PictureFill::Whole);
  // After Draw: whether the whole surface was written, and else the
  // rectangles that changed (none when nothing did). Rows next to each
  // other share one rectangle; many apart become one band.
  bool Whole() const { return whole_; }
  const std::vector<SDL_Rect>& Rects() const { return rects_; }

  // The surface no longer holds what was drawn last (it was remade, resized
  // or drawn over): the next Draw writes all of it.
  void Invalidate() { stale_ = true; }
  // Whether the surface shows this very picture as it is now.
  bool Shows(const Bitmap& picture) const {
    return &picture == drawn_ && picture.Version() == drawnVersion_ && !stale_;
  }

 private:
  // What is on the surface: where the picture went and at which size. Any
  // change of these rewrites the whole surface.
  struct Painted {
    SDL_Surface* surface = nullptr;
    int sw = 0, sh = 0;
    Placement at;
    bool operator==(const Painted&) const = default;
  };
  Painted painted_;
  const Bitmap* drawn_ = nullptr;
  uint64_t drawnVersion_ = 0;
  bool stale_ = true;
  bool whole_ = false;
  // The picture as last drawn, where the surface cannot tell (scaled or
  // converted); the surface itself serves at 1× in the picture's format.
  Bitmap shadow_;
  std::vector<int> columns_;     // source column of each target column
  std::vector<uint8_t> rowBuf_;  // one source row in the surface's format
  std::vector<SDL_Rect> rects_;
  // Between whole factors: the scaler, each source row's changed span, and
  // one target row before conversion.
  SmoothScale smooth_;
  std::vector<std::pair<int, int>> spans_;
  std::vector<uint32_t> smoothRow_;

  void DrawSmooth(const Bitmap& pic, SDL_Surface* s, const Placement& at, bool full);
};

}  // namespace tilkana
