// SPDX-License-Identifier: MIT
// The 32×32 window icon carried inside the program (generated at build time).
#pragma once

#include <cstddef>

namespace tilkana {

extern const unsigned char kIconBmp[];
extern const std::size_t kIconBmpSize;

}  // namespace tilkana
