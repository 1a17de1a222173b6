// SPDX-License-Identifier: MIT
// Kanji a face draws past the frame of a 60×60 candidate box at 45 points,
// measured over every candidate of the shipped banks: those are drawn in the
// gothic in that face's questions.
#pragma once

#include "base/typeface.h"

namespace tilkana {

struct FaceException {
  Typeface face;
  const char* kanji;  // UTF-8
};

inline constexpr FaceException kFaceExceptions[] = {
    {Typeface::Hand, "雌"},  // its last stroke's tail reaches the right frame
};

}  // namespace tilkana
