// SPDX-License-Identifier: MIT
// One synthesizer without voices, effects or sound font serves every
// reading, for the life of the process: FluidSynth 2.3 keeps about 3 kB of
// each synthesizer it deletes. Its players send no event anywhere.
#include "platform/sdl/fluid_read.h"

#include <fluidsynth.h>

#include <memory>

namespace tilkana {

namespace {

int Ignore(void*, fluid_midi_event_t*) { return FLUID_OK; }

fluid_synth_t* ReadingSynth() {
  static fluid_synth_t* const synth = [] {
    fluid_settings_t* settings = new_fluid_settings();
    if (settings == nullptr) return static_cast<fluid_synth_t*>(nullptr);
    fluid_settings_setint(settings, "synth.polyphony", 1);
    fluid_settings_setint(settings, "synth.reverb.active", 0);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    return new_fluid_synth(settings);
  }();
  return synth;
}

struct PlayerDeleter {
  void operator()(fluid_player_t* p) const { delete_fluid_player(p); }
};

}  // namespace

bool SynthReadsTune(std::string_view smf, uint32_t lastTick) {
  fluid_synth_t* synth = ReadingSynth();
  if (synth == nullptr) return false;
  std::unique_ptr<fluid_player_t, PlayerDeleter> player(new_fluid_player(synth));
  if (!player) return false;
  fluid_player_set_playback_callback(player.get(), &Ignore, nullptr);
  if (fluid_player_add_mem(player.get(), smf.data(), smf.size()) != FLUID_OK) return false;
  // Played once, a file that fails to load just ends; the first block of
  // samples makes the player load it.
  fluid_player_set_loop(player.get(), 1);
  if (fluid_player_play(player.get()) != FLUID_OK) return false;
  float left[64], right[64];
  fluid_synth_write_float(synth, 64, left, 0, 1, right, 0, 1);
  return fluid_player_get_status(player.get()) == FLUID_PLAYER_PLAYING &&
         fluid_player_get_total_ticks(player.get()) == static_cast<int>(lastTick);
}

}  // namespace tilkana
