// SPDX-License-Identifier: MIT
// Nearest-neighbour enlargement of one row span by a whole factor.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tilkana {

// Writes `count` pixels of `src`, each as an n×n block, into n rows starting
// at `dst`, `pitch` pixels apart. n is 1 to 4.
void ScaleSpan(const uint32_t* src, int count, int n, uint32_t* dst, size_t pitch);

}  // namespace tilkana
