// SPDX-License-Identifier: MIT
// Windows bitmap files: 24-bit for the sheets, 8-bit palette for the logo.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"

namespace tilkana::assets {

std::vector<uint8_t> EncodeBmp24(const Canvas& c);
// Each pixel takes the nearest of the (at most 256) palette colours.
std::vector<uint8_t> EncodeBmp8(const Canvas& c, const std::vector<Rgb>& palette);

// Writes the bytes, creating the parent folders; throws on failure.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace tilkana::assets
