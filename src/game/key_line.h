// SPDX-License-Identifier: MIT
// A screen's own key line in the footer of the game's pictures, over
// whatever the shared background says there: the words, and a controller's
// buttons as the parts sheet's pictures between them, centred.
#pragma once

#include <vector>

#include "base/key_names.h"
#include "platform/bitmap.h"
#include "platform/text.h"

namespace tilkana {

void DrawFooterKeyLine(Bitmap& dst, TextRenderer& text, const std::vector<KeyLinePiece>& pieces);

}  // namespace tilkana
