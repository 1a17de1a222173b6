// SPDX-License-Identifier: MIT
// Loading Windows bitmap files into bitmaps.
#pragma once

#include <cstddef>
#include <string>

#include "platform/bitmap.h"

namespace tilkana {

// Throws FileOpenError(path) when the file cannot be opened and
// InvalidBitmapError(path) when it is not a bitmap the loader reads.
Bitmap LoadBitmapFile(const std::string& path);
// The same for a bitmap held in memory (the logo carried in the program).
Bitmap LoadBitmapMemory(const void* data, size_t size);

}  // namespace tilkana
