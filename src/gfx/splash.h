// SPDX-License-Identifier: MIT
// The logo splash before the title, and the closing wipe.
#pragma once

#include "base/image.h"
#include "platform/platform.h"

namespace tilkana {

// Reveals the logo left to right on black in 31 steps of 66 ms, then holds
// it for a second. Leaves the back buffer's brush solid black.
void LogoSplash(Platform& p, TImage& image, Bitmap& back);

// Blackens the visible picture with bars closing in from both edges, one
// step of 16 ms per 40 pixels of width. The back buffer is left alone.
void CloseWipe(Platform& p, TImage& image);

}  // namespace tilkana
