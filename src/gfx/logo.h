// SPDX-License-Identifier: MIT
// The logo picture carried inside the program (generated at build time).
#pragma once

#include <cstddef>

namespace tilkana {

extern const unsigned char kLogoBmp[];
extern const std::size_t kLogoBmpSize;

}  // namespace tilkana
