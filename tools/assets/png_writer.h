// SPDX-License-Identifier: MIT
// PNG encoding for the desktop icons: 8-bit RGBA, deflate "stored" blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tilkana::assets {

// rgba holds width × height pixels as 0xAARRGGBB, row by row from the top.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint32_t>& rgba);

// The checksums PNG and zlib use, exposed for the tests.
uint32_t Crc32(const uint8_t* data, std::size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, std::size_t size);

}  // namespace tilkana::assets
