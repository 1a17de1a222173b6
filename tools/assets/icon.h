// SPDX-License-Identifier: MIT
// The game's icon: a kanji on paper tiles, one tile slid out of place.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"
#include "fonts.h"

namespace tilkana::assets {

// The icon drawn size × size on its ink ground, corners filled.
Canvas DrawIcon(FontBox& fonts, int size);
// The same with its rounded corners cut away, as 0xAARRGGBB for a PNG.
std::vector<uint32_t> IconWithAlpha(FontBox& fonts, int size);

}  // namespace tilkana::assets
