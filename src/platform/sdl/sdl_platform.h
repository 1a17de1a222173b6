// SPDX-License-Identifier: MIT
// The whole SDL face of the platform, built in one piece for the game.
#pragma once

#include <memory>
#include <span>

#include "platform/platform.h"
#include "platform/sdl/image_file.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_dialogs.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_effects.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_media_player.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/text_renderer.h"

namespace tilkana {

class SdlPlatform {
 public:
  // Throws GameError with SDL's text when there is no video, or when SDL
  // found no real display. No sound is not an error: the game then runs
  // silent. The window shows `icon`, a bitmap file.
  explicit SdlPlatform(std::span<const unsigned char> icon);
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  Platform& Get() { return platform_; }
  SdlWindow& window() { return window_; }

 private:
  // Starts SDL before every other member and stops it after all of them.
  struct SdlSession {
    SdlSession();
    ~SdlSession();
  };

  SdlSession session_;
  SdlClock clock_;
  SdlWindow window_;
  SdlInput input_;
  SdlDisplay display_;
  FontTextRenderer text_;  // before the dialogs, which draw with it
  SdlImageFiles images_;
  SdlDialogs dialogs_;
  SdlAudio audio_;
  SdlEffects effects_;
  SdlMediaPlayer player_;
  // The player's reports arrive in the window's event stream.
  struct PlayerEvents : WindowListener {
    explicit PlayerEvents(SdlMediaPlayer& p) : player(p) {}
    bool TakeEvent(const SDL_Event& e) override { return player.HandleEvent(e); }
    void EventsDone() override { player.Pump(); }
    SdlMediaPlayer& player;
  };
  PlayerEvents playerEvents_;
  Platform platform_;
};

}  // namespace tilkana
