// SPDX-License-Identifier: MIT
// Keyed sprites, zero padding, digits and letters.
#include "gfx/draw.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/image_file.h"

namespace tilkana {

void LoadKeyedSprite(ImageFiles& files, Bitmap& onBlack, Bitmap& onWhite,
                     const std::string& fileName) {
  const Bitmap sheet = files.LoadFile(fileName);
  const Rect all{0, 0, sheet.Width(), sheet.Height()};
  for (auto [copy, brush] : {std::pair{&onBlack, kBlack}, std::pair{&onWhite, kWhite}}) {
    copy->SetSize(sheet.Width(), sheet.Height());
    copy->canvas.brush.color = brush;
    BrushCopy(*copy, all, sheet, all, kKeyGreen);
  }
}

namespace {

// What AND onWhite, OR onBlack does to a pixel: keeps it (the key), sets it
// to onBlack's pixel (the sprite), or mixes the two (neither).
enum class Effect : uint8_t { Keep, Copy, Mix };

struct Run {
  int start, end;  // columns, end exclusive
  Effect effect;
};

Effect EffectOf(uint32_t andPixel, uint32_t orPixel) {
  if ((andPixel & ~orPixel) == 0) return Effect::Copy;  // (d & a) | o == o for any d
  // d | o's alpha: d itself, as every pixel's alpha is 0xFF.
  if (andPixel == 0xFFFFFFFFu && (orPixel & 0x00FFFFFFu) == 0) return Effect::Keep;
  return Effect::Mix;
}

// The pair's rows as runs of one effect, like SDL's run-length keyed
// surfaces: a draw then copies the sprite's runs whole; the key's pixels
// make no runs at all.
// Kept for the last pair drawn, keyed on both versions (equal versions,
// equal pixels), so a changed sheet is never drawn from stale runs.
const std::vector<std::vector<Run>>& RunsOf(const Bitmap& onBlack, const Bitmap& onWhite) {
  static uint64_t blackVersion = ~0ull, whiteVersion = ~0ull;
  static std::vector<std::vector<Run>> rows;
  if (onBlack.Version() == blackVersion && onWhite.Version() == whiteVersion) return rows;
  rows.assign(static_cast<size_t>(onBlack.Height()), {});
  for (int y = 0; y < onBlack.Height(); ++y) {
    const uint32_t* a = onWhite.Row(y);
    const uint32_t* o = onBlack.Row(y);
    for (int x = 0; x < onBlack.Width(); ++x) {
      const Effect e = EffectOf(a[x], o[x]);
      if (e == Effect::Keep) continue;  // nothing to do there: not even a run
      if (!rows[y].empty() && rows[y].back().effect == e && rows[y].back().end == x)
        ++rows[y].back().end;
      else
        rows[y].push_back({x, x + 1, e});
    }
  }
  blackVersion = onBlack.Version();
  whiteVersion = onWhite.Version();
  return rows;
}

// Clips one axis as BitBlt does: [d, d + n) in dn and [s, s + n) in sn.
bool Clip(int& d, int& s, int& n, int dn, int sn) {
  const int shift = std::max({0, -d, -s});
  d += shift;
  s += shift;
  n = std::min({n - shift, dn - d, sn - s});
  return n > 0;
}

}  // namespace

void DrawKeyed(Bitmap& dst, const Bitmap& onBlack, const Bitmap& onWhite, int x, int y, int w,
               int h, int sx, int sy) {
  if (onBlack.Width() != onWhite.Width() || onBlack.Height() != onWhite.Height() ||
      &dst == &onBlack || &dst == &onWhite) {
    AndOrBlt(dst, x, y, w, h, onWhite, onBlack, sx, sy);
    return;
  }
  if (!Clip(x, sx, w, dst.Width(), onBlack.Width())) return;
  if (!Clip(y, sy, h, dst.Height(), onBlack.Height())) return;
  const auto& rows = RunsOf(onBlack, onWhite);
  for (int i = 0; i < h; ++i) {
    uint32_t* d = dst.Row(y + i) + x;  // column sx of the sheet lands here
    const uint32_t* a = onWhite.Row(sy + i);
    const uint32_t* o = onBlack.Row(sy + i);
    const std::vector<Run>& runs = rows[sy + i];
    // The first run that reaches into the rectangle; the row's runs are in order.
    auto it = std::upper_bound(runs.begin(), runs.end(), sx,
                               [](int col, const Run& r) { return col < r.end; });
    for (; it != runs.end() && it->start < sx + w; ++it) {
      const Run& r = *it;
      const int lo = std::max(r.start, sx), hi = std::min(r.end, sx + w);
      uint32_t* out = d + (lo - sx);
      if (r.effect == Effect::Copy && hi - lo >= 16)
        std::memcpy(out, o + lo, static_cast<size_t>(hi - lo) * sizeof(uint32_t));
      else if (r.effect == Effect::Copy)
        for (int k = lo; k < hi; ++k) out[k - lo] = o[k];  // short runs: no call
      else if (r.effect == Effect::Mix)
        for (int k = lo; k < hi; ++k) out[k - lo] = (out[k - lo] & a[k]) | o[k];
    }
  }
}

std::string ZeroPad(const std::string& text, int width) {
  if (static_cast<int>(text.size()) >= width) return text;
  return std::string(width - text.size(), '0') + text;
}

void DrawDigits(Bitmap& dst, const Bitmap& parts, int value, int width, int x, int y) {
  const std::string text = ZeroPad(std::to_string(value), width);
  for (int k = 0; k < width; ++k) {
    const char c = text[k];
    const int d = c >= '0' && c <= '9' ? c - '0' : 0;
    CopyRegion(dst, x + 16 * k, y, parts, layout::Digit(d));
  }
}

void DrawGlyph(Bitmap& dst, const Bitmap& parts, int glyph, int x, int y) {
  const int g = glyph >= 0 && glyph <= layout::kEndGlyph ? glyph : layout::kBlankGlyph;
  CopyRegion(dst, x, y, parts, layout::Glyph(g));
}

}  // namespace tilkana
