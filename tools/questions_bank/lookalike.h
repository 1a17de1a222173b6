// SPDX-License-Identifier: MIT
// When two kanji look alike to a learner, judged from their strokes as
// written (kanjidraw's stroke data): by the part that tells them apart, not
// by a radical strip they share. The bank maker (through tilkana-lookalikes)
// and the bank's test both judge with this one function.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tilkana::lookalike {

struct Stroke {
  double x1, y1, x2, y2;  // ends, on a 0..255 square
};
using Strokes = std::vector<Stroke>;

// kanjidraw's table ({"count": {"\uXXXX": [[x1, y1, x2, y2], ...]}}), keyed
// by the kanji in UTF-8; empty when the file cannot be read.
std::map<std::string, Strokes> ReadStrokeData(const std::string& path);

struct Likeness {
  // A learner would mix them up: one or two strokes apart, a part of about
  // half the glyph in the same place, or a shared strip whose other parts
  // look alike in turn.
  bool alike = false;
  // They share a side strip or a wrap (亻 扌 言 辶 門 …) and nothing else
  // that counts: a learner tells them apart by the rest at a glance.
  bool stripOnly = false;
  // 0..1, how close they come, to rank near misses where nothing is alike.
  double score = 0;
};

// sameRadical: the two share their classical radical (KANJIDIC2), so a
// right side or foot they share is that radical, a strip like any other.
Likeness Compare(const Strokes& a, const Strokes& b, bool sameRadical);

}  // namespace tilkana::lookalike
