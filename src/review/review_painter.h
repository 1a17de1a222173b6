// SPDX-License-Identifier: MIT
// Drawing the review's kind of screen into the game's picture: UTF-8 text in
// a named face, kanji centred in their squares, fills and frames. The canvas
// is left as it was found.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/text.h"
#include "review/review_layout.h"
#include "review/review_panel.h"

namespace tilkana {

class ReviewPainter {
 public:
  ReviewPainter(Bitmap& dst, TextRenderer& text) : dst_(dst), text_(text), saved_(dst.canvas) {
    dst_.canvas.brush.style = BrushStyle::Clear;
  }
  ~ReviewPainter() { dst_.canvas = saved_; }
  ReviewPainter(const ReviewPainter&) = delete;
  ReviewPainter& operator=(const ReviewPainter&) = delete;

  int Width(const char* face, int points, std::string_view utf8) {
    return text_.TextSizeUtf8(Font{face, points, review_layout::kInk}, utf8).width;
  }
  // Draws and gives the text's width.
  int Text(int x, int y, const char* face, int points, uint32_t color, std::string_view utf8) {
    dst_.canvas.font = Font{face, points, color};
    text_.TextOutUtf8(dst_, x, y, utf8);
    return Width(face, points, utf8);
  }
  // A label in the face its language needs; its width.
  int Label(int x, int y, int points, uint32_t color, const std::string& text) {
    return Text(x, y, LabelFace(text), points, color, text);
  }
  // A kanji centred in a size×size square, smaller when it is more than one.
  void Kanji(int x, int y, int size, int points, uint32_t color, std::string_view utf8,
             const char* face = review_layout::kGothic) {
    if (utf8.empty()) return;
    int w = Width(face, points, utf8);
    if (w > size) {
      points = std::max(8, points * size / w);
      w = Width(face, points, utf8);
    }
    const int h = text_.TextSizeUtf8(Font{face, points, review_layout::kInk}, utf8).height;
    Text(x + (size - w) / 2, y + (size - h) / 2, face, points, color, utf8);
  }
  void Fill(int x, int y, int w, int h, uint32_t color) {
    dst_.canvas.brush.color = color;
    FillRect(dst_, Rect{x, y, x + w, y + h});
  }
  void Frame(int x, int y, int w, int h, int t, uint32_t color) {
    Fill(x, y, w, t, color);
    Fill(x, y + h - t, w, t, color);
    Fill(x, y, t, h, color);
    Fill(x + w - t, y, t, h, color);
  }

 private:
  Bitmap& dst_;
  TextRenderer& text_;
  Canvas saved_;
};

}  // namespace tilkana
