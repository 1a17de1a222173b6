// SPDX-License-Identifier: MIT
// Builds the SDL services in an order where each finds what it needs, and
// hands the music player the window's event stream.
#include "platform/sdl/sdl_platform.h"

#include "platform/sdl/sdl_signals.h"
#include "platform/sdl/video_driver.h"

namespace tilkana {

SdlPlatform::SdlSession::SdlSession() {
  InstallSignalHandlers();
  StartVideo();
}

SdlPlatform::SdlSession::~SdlSession() { SDL_Quit(); }

SdlPlatform::SdlPlatform(std::span<const unsigned char> icon)
    : display_(window_),
      dialogs_(window_, text_),
      effects_(audio_),
      player_(audio_),
      playerEvents_(player_),
      platform_{clock_, window_, input_, effects_, player_, display_, dialogs_, text_, images_} {
  window_.SetListener(&playerEvents_);
  WatchDisplay(&window_);
  // As soon as the window exists, so the task bar shows it from the start.
  window_.SetIcon(LoadBitmapMemory(icon.data(), icon.size()));
}

SdlPlatform::~SdlPlatform() {
  // The player goes before the window; nothing may call into it on the way out.
  WatchDisplay(nullptr);
  window_.SetListener(nullptr);
}

}  // namespace tilkana
