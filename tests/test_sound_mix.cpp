// SPDX-License-Identifier: MIT
// The mix as the player hears it. Each tune is rendered through the game's
// own mixer set-up (FluidSynth, its font, the music volume) on SDL's disk
// driver at full speed, and every effect is laid over it again and again,
// summed as SDL_mixer sums a channel into the music: nothing may pass full
// scale. The loudness of tunes and effects (EBU R128) must stay balanced.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <ebur128.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_media_player.h"

namespace tilkana {
namespace {

constexpr int kRate = 44100;

std::string DataFile(const std::string& name) { return std::string(TILKANA_DATA_DIR) + name; }

// What the mixer hands the device, from the first buffer that holds the tune.
struct Capture {
  std::vector<int16_t> samples;  // interleaved stereo
  size_t want = 0;
  bool started = false;
  std::atomic<bool> done{false};
};

void Record(void* data, Uint8* stream, int len) {
  Capture& c = *static_cast<Capture*>(data);
  if (c.done) return;
  // The mixer starts a tune at the head of the next buffer it mixes.
  if (!c.started) c.started = Mix_PlayingMusic() != 0;
  if (!c.started) return;
  const auto* s = reinterpret_cast<const int16_t*>(stream);
  const size_t n = std::min(static_cast<size_t>(len) / 2, c.want - c.samples.size());
  c.samples.insert(c.samples.end(), s, s + n);
  if (c.samples.size() >= c.want) c.done = true;
}

// One pass of the tune as the game plays it, and two seconds past the loop
// point, where the last bar rings on into the first.
std::vector<int16_t> RenderTune(SdlAudio& audio, const std::string& file) {
  SdlMediaPlayer player(audio);
  player.FileName = DataFile(file);
  player.Notify = false;
  player.Open();
  if (!player.LengthMs()) return {};
  Capture c;
  c.want = static_cast<size_t>(*player.LengthMs() + 2000) * kRate / 1000 * 2;
  c.samples.reserve(c.want);
  Mix_SetPostMix(&Record, &c);
  player.Notify = false;
  player.Play();
  const Uint32 start = SDL_GetTicks();
  while (!c.done && SDL_GetTicks() - start < 120000) SDL_Delay(2);
  Mix_SetPostMix(nullptr, nullptr);  // waits for the callback to leave
  player.Notify = false;
  player.Stop();
  return c.done ? c.samples : std::vector<int16_t>{};
}

double Db(double linear) { return 20 * std::log10(std::max(linear, 1e-9)); }

double PeakDb(const std::vector<int16_t>& s) {
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return Db(peak / 32768.0);
}

using Meter = std::unique_ptr<ebur128_state, void (*)(ebur128_state*)>;

Meter NewMeter(int mode) {
  return Meter(ebur128_init(2, kRate, mode), [](ebur128_state* st) { ebur128_destroy(&st); });
}

// Gated loudness of a whole tune.
double Integrated(const std::vector<int16_t>& s) {
  Meter m = NewMeter(EBUR128_MODE_I);
  ebur128_add_frames_short(m.get(), s.data(), s.size() / 2);
  double lufs = -HUGE_VAL;
  ebur128_loudness_global(m.get(), &lufs);
  return lufs;
}

// An effect is shorter than the meter's gating blocks: its loudness is the
// K-weighted level over its whole length. One meter serves them all, as
// widening its window is slow.
class EffectMeter {
 public:
  EffectMeter() : m_(NewMeter(EBUR128_MODE_M)) { ebur128_set_max_window(m_.get(), kMaxMs); }
  double Loudness(const std::vector<int16_t>& s) {
    const unsigned long ms = static_cast<unsigned long>(s.size() / 2 * 1000 / kRate);
    if (ms == 0 || ms > kMaxMs) return HUGE_VAL;
    // Silence first, so the last effect neither counts nor rings in the filters.
    const std::vector<int16_t> quiet(kRate, 0);
    ebur128_add_frames_short(m_.get(), quiet.data(), quiet.size() / 2);
    ebur128_add_frames_short(m_.get(), s.data(), s.size() / 2);
    double lufs = -HUGE_VAL;
    ebur128_loudness_window(m_.get(), ms, &lufs);
    return lufs;
  }

 private:
  static constexpr unsigned long kMaxMs = 2000;
  Meter m_;
};

// An effect as channel 0 adds it: converted to the device's format, scaled
// by the channel's and the chunk's volume the way SDL_MixAudioFormat does.
std::vector<int16_t> LoadEffect(int index) {
  const std::string path = DataFile("snd/0" + std::to_string(index) + ".wav");
  ChunkPtr chunk(Mix_LoadWAV(path.c_str()));
  if (!chunk) return {};
  const int volume = Mix_Volume(0, -1) * chunk->volume / MIX_MAX_VOLUME;
  const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
  std::vector<int16_t> out(s, s + chunk->alen / 2);
  for (int16_t& v : out) v = static_cast<int16_t>(v * volume / MIX_MAX_VOLUME);
  return out;
}

struct MixResult {
  long clipped = 0;
  int effects = 0;
  double peak_db = -HUGE_VAL;
};

// Effects back to back over the whole pass, with gaps that keep moving so
// they meet the tune at every point of the beat; the cursor blip between
// every two others, as in play.
MixResult LayEffects(const std::vector<int16_t>& tune, const std::vector<std::vector<int16_t>>& fx) {
  const int order[] = {0, 2, 0, 3, 0, 1, 0, 2, 0, 4, 0, 3, 0, 5};
  MixResult r;
  std::vector<int32_t> mix(tune.begin(), tune.end());
  size_t at = 0;
  for (int n = 0;; ++n) {
    const std::vector<int16_t>& e = fx[order[n % std::size(order)]];
    if (at + e.size() > mix.size()) break;
    for (size_t i = 0; i < e.size(); ++i) mix[at + i] += e[i];
    ++r.effects;
    const size_t gap = static_cast<size_t>(kRate / 20 + (n * 2791) % (kRate / 3));
    at += e.size() + 2 * gap;
  }
  int32_t peak = 0;
  for (int32_t v : mix) {
    r.clipped += v > 32767 || v < -32768;
    peak = std::max(peak, std::abs(v));
  }
  r.peak_db = Db(peak / 32768.0);
  return r;
}

TEST(SoundMix, EffectsOverEitherTuneNeverClipAndTheLevelsAgree) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);  // as fast as FluidSynth renders
  SdlAudio audio;
  ASSERT_TRUE(audio.Available()) << "the disk driver should open";

  std::vector<std::vector<int16_t>> fx;
  std::vector<double> fx_lufs;
  EffectMeter meter;
  for (int i = 0; i < 6; ++i) {
    fx.push_back(LoadEffect(i));
    ASSERT_FALSE(fx.back().empty()) << "snd/0" << i << ".wav";
    fx_lufs.push_back(meter.Loudness(fx.back()));
    std::printf("effect 0%d.wav: %.1f LUFS, peak %.1f dBFS\n", i, fx_lufs.back(),
                PeakDb(fx.back()));
  }

  std::vector<double> tune_lufs;
  for (const char* file : {"mus/01g.mid", "mus/01.mid"}) {
    SCOPED_TRACE(file);
    const std::vector<int16_t> tune = RenderTune(audio, file);
    ASSERT_FALSE(tune.empty()) << "no pass rendered";
    tune_lufs.push_back(Integrated(tune));
    const MixResult mix = LayEffects(tune, fx);
    std::printf("%s: %.1f LUFS, peak %.1f dBFS; %d effects over it: peak %.1f dBFS, %ld clipped\n",
                file, tune_lufs.back(), PeakDb(tune), mix.effects, mix.peak_db, mix.clipped);
    EXPECT_GT(mix.effects, 60);
    EXPECT_EQ(mix.clipped, 0);
  }

  EXPECT_NEAR(tune_lufs[0], tune_lufs[1], 1.0) << "the two tunes at one loudness";
  const double music = (tune_lufs[0] + tune_lufs[1]) / 2;
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(fx_lufs[i], music, 3.0) << "effect 0" << i;
  const auto [quietest, loudest] = std::minmax_element(fx_lufs.begin(), fx_lufs.end());
  EXPECT_LE(*loudest - *quietest, 3.0) << "effects within 3 dB of each other";
  // The blip sounds at every cursor move: it is the quietest.
  EXPECT_EQ(quietest - fx_lufs.begin(), 0);
}

}  // namespace
}  // namespace tilkana
