// SPDX-License-Identifier: MIT
// The hook runs on the audio thread; it and every command take one lock,
// so the two never touch FluidSynth at once.
#include "platform/sdl/fluid_music.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

namespace tilkana {

namespace {

constexpr int kChunkFrames = 1024;  // rendered at a time
constexpr int kMidiChannels = 16;

}  // namespace

struct FluidMusic::State {
  FluidMusic* owner = nullptr;
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_player_t* player = nullptr;
  std::string tune;
  uint32_t lastTick = 0;
  int rate = 0, channels = 0;
  std::vector<int16_t> chunk = std::vector<int16_t>(kChunkFrames * 2);
  std::mutex lock;
  // Touched by the hook, under the lock.
  bool loop = false;
  bool ended = false;
  bool released = false;
  uint32_t fadeLeft = 0, fadeFrames = 0;
  std::atomic<bool> sounding{false};

  void DropPlayer() {
    if (player != nullptr) delete_fluid_player(player);
    player = nullptr;
  }
  void DropSynth() {
    DropPlayer();
    if (synth != nullptr) delete_fluid_synth(synth);
    if (settings != nullptr) delete_fluid_settings(settings);
    synth = nullptr;
    settings = nullptr;
  }
  void Silence() {
    sounding = false;
    fadeLeft = fadeFrames = 0;
    if (player != nullptr) fluid_player_stop(player);
  }
  void Render(int16_t* out, int frames);
};

namespace {

// At the end of each pass, before the tune starts over: whatever a tune
// left held (a missing note-off, the sustain pedal down) is let go, so
// nothing piles up from pass to pass. That is what FluidSynth's reset was
// for, but a release rings out where the reset cut.
int AtTick(void* data, int tick) {
  auto& s = *static_cast<FluidMusic::State*>(data);
  if (static_cast<uint32_t>(tick) < s.lastTick) {
    s.released = false;
  } else if (!s.released) {
    s.released = true;
    for (int ch = 0; ch < kMidiChannels; ++ch) {
      fluid_synth_cc(s.synth, ch, 64, 0);
      fluid_synth_all_notes_off(s.synth, ch);
    }
  }
  return FLUID_OK;
}

void Hook(void* data, Uint8* stream, int len) {
  auto& s = *static_cast<FluidMusic::State*>(data);
  std::memset(stream, 0, static_cast<size_t>(len));
  if (!s.sounding) return;
  const std::lock_guard<std::mutex> hold(s.lock);
  if (!s.sounding || s.channels <= 0) return;
  s.Render(reinterpret_cast<int16_t*>(stream), len / (2 * s.channels));
}

}  // namespace

void FluidMusic::State::Render(int16_t* out, int frames) {
  for (int done = 0; done < frames && sounding;) {
    const int n = std::min(frames - done, kChunkFrames);
    fluid_synth_write_s16(synth, n, chunk.data(), 0, 2, chunk.data(), 1, 2);
    for (int i = 0; i < n; ++i) {
      int l = chunk[2 * i], r = chunk[2 * i + 1];
      if (fadeFrames != 0) {
        const float gain = static_cast<float>(fadeLeft) / static_cast<float>(fadeFrames);
        l = static_cast<int>(static_cast<float>(l) * gain);
        r = static_cast<int>(static_cast<float>(r) * gain);
        if (fadeLeft > 0) --fadeLeft;
      }
      int16_t* frame = out + static_cast<size_t>(done + i) * channels;
      if (channels == 1) {
        frame[0] = static_cast<int16_t>((l + r) / 2);
      } else {
        frame[0] = static_cast<int16_t>(l);
        frame[1] = static_cast<int16_t>(r);
      }
    }
    done += n;
    if (fadeFrames != 0 && fadeLeft == 0) Silence();
  }
  if (sounding && !loop && !ended && fluid_player_get_status(player) != FLUID_PLAYER_PLAYING) {
    // A single pass has ended: report it, and let its last notes fade.
    ended = true;
    if (owner->onEnd != nullptr) owner->onEnd();
    if (fadeFrames == 0) fadeLeft = fadeFrames = static_cast<uint32_t>(rate * kFadeMs / 1000);
  }
}

FluidMusic::FluidMusic() : s_(std::make_unique<State>()) {
  s_->owner = this;
  Mix_HookMusic(&Hook, s_.get());
}

FluidMusic::~FluidMusic() {
  Mix_HookMusic(nullptr, nullptr);  // waits for the hook to leave
  s_->DropSynth();
}

std::string FluidMusic::Load(std::string_view smf, uint32_t lastTick) {
  Halt();
  {
    const std::lock_guard<std::mutex> hold(s_->lock);
    s_->DropPlayer();
    s_->tune.assign(smf);
    s_->lastTick = lastTick;
  }
  if (s_->synth != nullptr) return "";

  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0) return "the mixer is closed";
  if (format != AUDIO_S16SYS || channels < 1) return "the mixer's output is not 16-bit";
  fluid_settings_t* settings = new_fluid_settings();
  if (settings == nullptr) return "FluidSynth has no settings";
  fluid_settings_setnum(settings, "synth.sample-rate", rate);
  fluid_settings_setint(settings, "player.reset-synth", 0);
  fluid_synth_t* synth = new_fluid_synth(settings);
  if (synth == nullptr) {
    delete_fluid_settings(settings);
    return "FluidSynth did not start";
  }
  // The fonts SDL_mixer would load (SDL_SOUNDFONTS, or the game's choice),
  // each on top of the ones before, as SDL_mixer stacks them.
  struct Fonts {
    fluid_synth_t* synth;
    int loaded;
  } fonts{synth, 0};
  Mix_EachSoundFont(
      [](const char* path, void* data) -> int {
        auto& f = *static_cast<Fonts*>(data);
        if (fluid_synth_sfload(f.synth, path, 1) != FLUID_FAILED) ++f.loaded;
        return 1;
      },
      &fonts);
  if (fonts.loaded == 0) {
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return "no sound font would load";
  }
  const std::lock_guard<std::mutex> hold(s_->lock);
  s_->settings = settings;
  s_->synth = synth;
  s_->rate = rate;
  s_->channels = channels;
  return "";
}

bool FluidMusic::Play(bool loop) {
  // The music volume, as SDL_mixer turns it into FluidSynth's gain. Asked
  // outside the lock: the mixer takes its own, which the hook holds.
  const float gain = static_cast<float>(Mix_VolumeMusic(-1)) / MIX_MAX_VOLUME;
  const std::lock_guard<std::mutex> hold(s_->lock);
  State& s = *s_;
  s.Silence();
  if (s.synth == nullptr) return false;
  s.DropPlayer();
  // Nothing of a pass cut short (a fade, a halt) rings into the new one.
  fluid_synth_system_reset(s.synth);
  fluid_synth_set_gain(s.synth, gain);
  s.player = new_fluid_player(s.synth);
  if (s.player == nullptr) return false;
  fluid_player_set_tick_callback(s.player, &AtTick, &s);
  if (fluid_player_add_mem(s.player, s.tune.data(), s.tune.size()) != FLUID_OK ||
      fluid_player_set_loop(s.player, loop ? -1 : 1) != FLUID_OK ||
      fluid_player_play(s.player) != FLUID_OK) {
    s.DropPlayer();
    return false;
  }
  s.loop = loop;
  s.ended = false;
  s.released = false;
  s.sounding = true;
  return true;
}

void FluidMusic::FadeOut() {
  const std::lock_guard<std::mutex> hold(s_->lock);
  State& s = *s_;
  if (s.sounding && s.fadeFrames == 0)
    s.fadeLeft = s.fadeFrames = static_cast<uint32_t>(s.rate * kFadeMs / 1000);
}

void FluidMusic::Halt() {
  const std::lock_guard<std::mutex> hold(s_->lock);
  s_->Silence();
}

bool FluidMusic::Sounding() const { return s_->sounding; }

}  // namespace tilkana
