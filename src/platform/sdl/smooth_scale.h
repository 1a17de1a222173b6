// SPDX-License-Identifier: MIT
// Enlargement by a factor between whole ones that keeps pixel art crisp: the
// picture enlarged by the next whole factor up, then reduced bilinearly to
// the size asked. Only pixels on the edge of a source pixel are blended.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace tilkana {

class SmoothScale {
 public:
  // Source and target sizes; the target at least as large as the source.
  void Prepare(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);
  bool Prepared(int sw, int sh, int tw, int th) const {
    return sw == sw_ && sh == sh_ && tw == static_cast<int>(cols_.size()) &&
           th == static_cast<int>(rows_.size());
  }

  // The target columns [first, last) that read source columns [lo, hi).
  std::pair<int, int> Columns(int lo, int hi) const { return Span(cols_, lo, hi); }
  // The target rows [first, last) that read source rows [lo, hi).
  std::pair<int, int> Rows(int lo, int hi) const { return Span(rows_, lo, hi); }
  // The two source rows target row y blends (the same one twice where it
  // blends none).
  std::pair<int, int> SourceRows(int y) const {
    return {rows_[y].from, rows_[y].from + (rows_[y].weight > 0 ? 1 : 0)};
  }

  // Target row y, columns [x0, x1), into out[0 .. x1 - x0), in the source's
  // pixel format (8 bits a channel). `rowAt(i)` gives source row i.
  template <typename RowAt>
  void Row(RowAt rowAt, int y, int x0, int x1, uint32_t* out) const {
    const Tap t = rows_[y];
    const uint32_t* a = rowAt(t.from);
    const uint32_t* b = t.weight > 0 ? rowAt(t.from + 1) : a;
    BlendRow(a, b, t.weight, x0, x1, out);
  }

 private:
  // A target coordinate reads source pixel `from`, and `from + 1` by
  // weight/256.
  struct Tap {
    int from = 0;
    int weight = 0;
  };
  static std::vector<Tap> Taps(int source, int target);
  static std::pair<int, int> Span(const std::vector<Tap>& taps, int lo, int hi);
  void BlendRow(const uint32_t* a, const uint32_t* b, int wy, int x0, int x1, uint32_t* out) const;

  int sw_ = 0, sh_ = 0;
  std::vector<Tap> cols_, rows_;
};

}  // namespace tilkana
