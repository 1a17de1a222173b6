// SPDX-License-Identifier: MIT
// The one place that names the concrete text renderer for both faces.
#include "platform/sdl/text_renderer.h"

namespace tilkana {

std::unique_ptr<TextRenderer> MakeFontTextRenderer() {
  return std::make_unique<FontTextRenderer>();
}

}  // namespace tilkana
