// SPDX-License-Identifier: MIT
// The tune player on SDL_mixer: MCI-like open, play with a completion
// report, and stop, with the loop the game builds from those reports made
// seamless.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>

#include "platform/media_player.h"
#include "platform/sdl/fluid_music.h"
#include "platform/sdl/sdl_audio.h"

namespace tilkana {

class SdlMediaPlayer : public MediaPlayer {
 public:
  explicit SdlMediaPlayer(SdlAudio& audio);
  ~SdlMediaPlayer() override;
  SdlMediaPlayer(const SdlMediaPlayer&) = delete;
  SdlMediaPlayer& operator=(const SdlMediaPlayer&) = delete;

  void Open() override;
  void Play() override;
  void Stop() override;
  NotifyValue GetNotifyValue() override { return notifyValue_; }

  // Takes the player's own end-of-tune event; true when it was one.
  bool HandleEvent(const SDL_Event& e);
  // Ends a pass when the tune's length has gone by, and delivers reports.
  void Pump();

  // How often the tune was started from its beginning (a seamless loop
  // does not count).
  int Starts() const { return starts_; }
  // The length of one pass, when the file tells it.
  std::optional<uint32_t> LengthMs() const { return lengthMs_; }
  // Whether the tune can be heard (a stop's fade included).
  bool Sounding() const { return music_ && music_->Sounding(); }

 private:
  bool TakeNotify();
  void Start(bool notify);
  // The end of a play: a short fade, or silence at once.
  void Halt(bool fade);
  void Close();
  void LoadTune(const std::string& bytes, uint32_t lastTick);
  void NoMusic(const std::string& why);
  void Report(NotifyValue v) { reports_.push_back(v); }
  void Deliver();

  SdlAudio& audio_;
  std::unique_ptr<FluidMusic> music_;  // with a device only
  bool loaded_ = false;                // the open tune can sound
  bool toldNoMusic_ = false;
  bool open_ = false;
  std::optional<uint32_t> lengthMs_;
  // Timed: the audio loops by itself and passes end by the clock. Otherwise
  // each pass plays once and its end comes from the mixer's hook.
  bool timed_ = false;
  bool passing_ = false;  // a Play's pass is in progress
  bool rolling_ = false;  // the tune sounds (or would, without a device)
  bool wantReport_ = false;
  bool pumping_ = false;
  Uint32 passStart_ = 0;
  NotifyValue notifyValue_ = NotifyValue::nvSuccessful;
  std::deque<NotifyValue> reports_;
  int starts_ = 0;
};

}  // namespace tilkana
