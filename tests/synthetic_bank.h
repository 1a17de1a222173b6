// SPDX-License-Identifier: MIT
// A bank of made-up questions for the draws' tests: every kanji a distinct
// key, no two lines sharing one.
#pragma once

#include <string>
#include <vector>

namespace tilkana::testing {

// The n-th double-byte character from lead byte 0x89 on (trail bytes
// 0x40-0xFC without 0x7F): a distinct key for each n.
inline std::string Kanji(int n) {
  const int lead = 0x89 + n / 188;
  int trail = 0x40 + n % 188;
  if (trail >= 0x7F) ++trail;
  return {static_cast<char>(lead), static_cast<char>(trail)};
}

// Line i holds four kanji of its own.
inline std::vector<std::string> Bank(int n) {
  std::vector<std::string> lines;
  for (int i = 0; i < n; ++i)
    lines.push_back(Kanji(4 * i) + Kanji(4 * i + 1) + Kanji(4 * i + 2) + Kanji(4 * i + 3));
  return lines;
}

}  // namespace tilkana::testing
