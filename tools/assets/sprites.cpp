// SPDX-License-Identifier: MIT
// The sprite sheet: answer frame, menu cursor, right and wrong marks on key
// green. A keyed copy has no alpha, so the edges are smoothed against what
// is known to lie beneath: the candidate box under the frame and the marks,
// the ink ground under the menu cursor. Pixels the shapes barely touch stay
// key green.
#include <algorithm>
#include <cmath>
#include <functional>

#include "art.h"
#include "base/sheet_layout.h"
#include "style.h"

namespace tilkana::assets {
namespace {

using namespace layout;

// Signed distance of a point to a shape, negative inside.
using Shape = std::function<double(double, double)>;

Shape RoundBox(double x, double y, double w, double h, double r) {
  return [=](double px, double py) {
    const double qx = std::fabs(px - (x + w / 2)) - (w / 2 - r);
    const double qy = std::fabs(py - (y + h / 2)) - (h / 2 - r);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
  };
}

Shape Minus(Shape a, Shape b) {
  return [=](double x, double y) { return std::max(a(x, y), -b(x, y)); };
}

Shape Both(Shape a, Shape b) {
  return [=](double x, double y) { return std::max(a(x, y), b(x, y)); };
}

// The part of the plane where u·x + v·y ≤ w, (u, v) of unit length.
Shape HalfPlane(double u, double v, double w) {
  return [=](double x, double y) { return u * x + v * y - w; };
}

// Intersection of the three edges' inner sides; near enough a distance for
// one pixel of smoothing.
Shape Triangle(double x0, double y0, double x1, double y1, double x2, double y2) {
  const double px[] = {x0, x1, x2}, py[] = {y0, y1, y2};
  const double mx = (x0 + x1 + x2) / 3, my = (y0 + y1 + y2) / 3;
  Shape s = [](double, double) { return -1e9; };
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3;
    double nx = py[j] - py[i], ny = px[i] - px[j];
    const double len = std::hypot(nx, ny);
    nx /= len;
    ny /= len;
    double w = nx * px[i] + ny * py[i];
    if (nx * mx + ny * my > w) {  // make the normal point outwards
      nx = -nx;
      ny = -ny;
      w = -w;
    }
    s = Both(s, HalfPlane(nx, ny, w));
  }
  return s;
}

Shape Annulus(double cx, double cy, double r_out, double r_in) {
  return [=](double x, double y) {
    const double d = std::hypot(x - cx, y - cy);
    return std::max(d - r_out, r_in - d);
  };
}

Shape Segment(double x0, double y0, double x1, double y1, double width) {
  return [=](double x, double y) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) - width / 2;
  };
}

// One sprite cell painted over the picture it will be drawn on; at the end
// every pixel the shapes cover less than a sixteenth becomes key green.
class Cell {
 public:
  explicit Cell(const Canvas& under) : art_(under), cover_(under.Width() * under.Height(), 0) {}

  void Paint(const Shape& s, Rgb c) {
    for (int y = 0; y < art_.Height(); ++y)
      for (int x = 0; x < art_.Width(); ++x) {
        const double a = std::clamp(0.5 - s(x + 0.5, y + 0.5), 0.0, 1.0);
        if (a <= 0) continue;
        art_.Blend(x, y, c, a);
        double& k = cover_[static_cast<size_t>(y) * art_.Width() + x];
        k += a * (1 - k);
      }
  }

  void Commit(Canvas& sheet, Box at) const {
    for (int y = 0; y < at.h; ++y)
      for (int x = 0; x < at.w; ++x)
        sheet.Set(at.x + x, at.y + y,
                  cover_[static_cast<size_t>(y) * at.w + x] < 1.0 / 16 ? kKeyGreen : art_.At(x, y));
  }

 private:
  Canvas art_;
  std::vector<double> cover_;
};

Canvas BoxUnder() {
  Canvas c(60, 60);
  CandidateBox(c, 0, 0);
  return c;
}

// The frame keeps to the outermost pixel and to the corners, square where
// the box is round: the kanji's ink never comes there (the test renders
// every candidate to make sure).
void PaintAnswerFrame(Cell& cell) {
  const Shape outer = RoundBox(0, 0, 60, 60, 0);
  cell.Paint(Minus(outer, RoundBox(1, 1, 58, 58, 0)), style::kVermilion);
  const double k = 1 / std::sqrt(2.0), leg = 4.5;
  // Triangles cut off each corner: x + y ≤ leg, measured from that corner.
  cell.Paint(Both(outer, HalfPlane(k, k, leg * k)), style::kVermilion);
  cell.Paint(Both(outer, HalfPlane(-k, k, (leg - 60) * k)), style::kVermilion);
  cell.Paint(Both(outer, HalfPlane(k, -k, (leg - 60) * k)), style::kVermilion);
  cell.Paint(Both(outer, HalfPlane(-k, -k, (leg - 120) * k)), style::kVermilion);
}

void AnswerFrame(Canvas& sheet) {
  Cell cell(BoxUnder());
  PaintAnswerFrame(cell);
  cell.Commit(sheet, kAnswerFrame);
}

// The marks show over the chosen candidate with the frame around it.
Canvas MarkUnder() {
  Cell cell(BoxUnder());
  PaintAnswerFrame(cell);
  Canvas c(60, 60);
  cell.Commit(c, {0, 0, 60, 60});
  const Canvas box = BoxUnder();
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x)
      if (c.At(x, y) == kKeyGreen) c.Set(x, y, box.At(x, y));
  return c;
}

// A thin ring along the box's edge: the candidate stays readable inside it.
void RightMark(Canvas& sheet) {
  Cell cell(MarkUnder());
  cell.Paint(Annulus(30, 30, 29.5, 25.5), style::kVermilion);
  cell.Commit(sheet, kRightMark);
}

// A cross through the candidate, no wider than the ring, so the strokes
// between its arms still show.
void WrongMark(Canvas& sheet) {
  Cell cell(MarkUnder());
  cell.Paint(Segment(10, 10, 50, 50, 4.5), style::kAzure);
  cell.Paint(Segment(50, 10, 10, 50, 4.5), style::kAzure);
  cell.Commit(sheet, kWrongMark);
}

// Arrows pointing in from both ends and corner brackets, all within the
// eight columns each side that the label leaves free; the labels' own ink
// starts eight columns further in.
void Cursor(Canvas& sheet) {
  const Box b = kCursor;
  Cell cell(Canvas(b.w, b.h, style::kInk));
  const double cy = b.h / 2.0;
  // Tip 6.5 columns in from the edge, base on the edge, 13 rows tall.
  cell.Paint(Triangle(0, cy - 6.5, 0, cy + 6.5, 6.5, cy), style::kGold);
  cell.Paint(Triangle(b.w, cy - 6.5, b.w, cy + 6.5, b.w - 6.5, cy), style::kGold);
  for (double x : {0.0, b.w - 7.0}) {
    cell.Paint(RoundBox(x, 0, 7, 2, 0.5), style::kVermilion);
    cell.Paint(RoundBox(x, b.h - 2, 7, 2, 0.5), style::kVermilion);
  }
  for (double x : {0.0, b.w - 2.0}) {
    cell.Paint(RoundBox(x, 0, 2, 7, 0.5), style::kVermilion);
    cell.Paint(RoundBox(x, b.h - 7, 2, 7, 0.5), style::kVermilion);
  }
  cell.Commit(sheet, b);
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
