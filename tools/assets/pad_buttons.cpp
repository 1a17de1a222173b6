// SPDX-License-Identifier: MIT
// A game controller's buttons as small pictures: the four face buttons as a
// diamond with the one meant filled, the D-pad as a cross with the arms
// meant lit. No pad's own letters (A, B, ✕, ○) name the same button on all.
#include <algorithm>

#include "art.h"
#include "style.h"

namespace tilkana::assets {

void DrawButton(Canvas& c, Box b, Button which) {
  const double s = std::min(b.w, b.h), cx = b.x + b.w / 2.0, cy = b.y + b.h / 2.0;
  const Rgb lit = style::kCream, dim = style::kMuted;
  if (which == Button::South || which == Button::East || which == Button::North) {
    // Four buttons a diamond apart; the one meant is larger and solid.
    const double d = s * 0.31, r = s * 0.16;
    const struct {
      double dx, dy;
      bool meant;
    } spots[] = {{0, -d, which == Button::North},
                 {-d, 0, false},
                 {d, 0, which == Button::East},
                 {0, d, which == Button::South}};
    for (const auto& p : spots) {
      if (p.meant)
        c.Disc(cx + p.dx, cy + p.dy, r * 1.3, lit);
      else
        c.Ring(cx + p.dx, cy + p.dy, r, r - 1.2, dim);
    }
    return;
  }
  // The cross: arms a third of its width, lit or dim by the way they steer.
  const int arm = std::max(4, static_cast<int>(s * 0.36) | 1), len = static_cast<int>(s) - 1;
  const int x0 = static_cast<int>(cx - len / 2.0), y0 = static_cast<int>(cy - len / 2.0);
  const int ax = static_cast<int>(cx - arm / 2.0), ay = static_cast<int>(cy - arm / 2.0);
  const bool upDown = which != Button::DpadLeftRight, leftRight = which != Button::DpadUpDown;
  const Box vertical{ax, y0, arm, len}, horizontal{x0, ay, len, arm};
  // The lit bar is drawn last, so the centre it crosses is lit.
  if (upDown && !leftRight) {
    c.RoundRect(horizontal, 1.2, dim);
    c.RoundRect(vertical, 1.2, lit);
  } else {
    c.RoundRect(vertical, 1.2, upDown ? lit : dim);
    c.RoundRect(horizontal, 1.2, lit);
  }
  // A dimple at the centre, as on a pad's cross.
  c.Disc(cx, cy, arm * 0.22, style::kInkLight);
}

}  // namespace tilkana::assets
