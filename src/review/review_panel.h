// SPDX-License-Identifier: MIT
// The details of one question on the review, laid out as lines of text:
// the answer's readings beside its large kanji and on below it, its
// meanings and facts, then the pick with its own. Every reading shows: the
// text gets smaller before anything is cut, and what is cut at the very
// last ends in "…". Plain data out, so the tests read the panel as drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "review/review_model.h"

namespace tilkana {

// The width of a text in a face (review_layout's names) at a size.
using FaceMeasure = std::function<int(const char* face, int points, std::string_view utf8)>;

struct ReviewRun {
  int x = 0, y = 0;
  const char* face = nullptr;
  int points = 0;
  uint32_t color = 0;
  std::string text;
};

struct ReviewPanel {
  std::vector<ReviewRun> runs;
  int pickBoxY = -1;      // the wrong pick's candidate box, -1 for none
  bool complete = true;  // false when something had to be cut ("…")
};

ReviewPanel LayOutReviewPanel(const ReviewItem& item, const FaceMeasure& measure);

// The face for a label as it will be drawn: the gothic for Japanese text
// (a missing catalogue gives the Japanese original in any language), the
// game's Latin type for the rest.
const char* LabelFace(std::string_view text);

// The grade, strokes and frequency of a kanji, as the panel shows them.
std::vector<std::string> FactItems(const KanjiEntry& e);

}  // namespace tilkana
