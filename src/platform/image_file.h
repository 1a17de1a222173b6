// SPDX-License-Identifier: MIT
// Reading Windows bitmap files into bitmaps.
#pragma once

#include <cstddef>
#include <string>

#include "platform/bitmap.h"

namespace tilkana {

class ImageFiles {
 public:
  virtual ~ImageFiles() = default;
  // Throws FileOpenError(path) when the file cannot be opened and
  // InvalidBitmapError(path) when it is not a bitmap the reader reads.
  virtual Bitmap LoadFile(const std::string& path) = 0;
  // The same for a bitmap held in memory (the logo carried in the program).
  virtual Bitmap LoadMemory(const void* data, size_t size) = 0;
};

}  // namespace tilkana
