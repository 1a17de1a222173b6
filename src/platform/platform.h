// SPDX-License-Identifier: MIT
// Everything the game asks of the machine, one reference per service.
#pragma once

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/effects.h"
#include "platform/image_file.h"
#include "platform/input.h"
#include "platform/media_player.h"
#include "platform/text.h"
#include "platform/window.h"

namespace tilkana {

struct Platform {
  Clock& clock;
  Window& window;
  Input& input;
  Effects& effects;
  MediaPlayer& player;
  Display& display;
  Dialogs& dialogs;
  TextRenderer& text;
  ImageFiles& images;
};

}  // namespace tilkana
