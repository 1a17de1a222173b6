// SPDX-License-Identifier: MIT
// Windows bitmap files through SDL's BMP reader. Both faces read pictures
// with it: the fake face shows the game's real pictures.
#pragma once

#include <cstddef>
#include <string>

#include "platform/image_file.h"

namespace tilkana {

// As ImageFiles::LoadFile and LoadMemory.
Bitmap LoadBitmapFile(const std::string& path);
Bitmap LoadBitmapMemory(const void* data, size_t size);

class SdlImageFiles final : public ImageFiles {
 public:
  Bitmap LoadFile(const std::string& path) override { return LoadBitmapFile(path); }
  Bitmap LoadMemory(const void* data, size_t size) override { return LoadBitmapMemory(data, size); }
};

}  // namespace tilkana
