// SPDX-License-Identifier: MIT
// The image control: the visible 640×480 picture of the main form.
#pragma once

#include "platform/bitmap.h"

namespace tilkana {

struct TImage {
  Bitmap Picture;
};

}  // namespace tilkana
