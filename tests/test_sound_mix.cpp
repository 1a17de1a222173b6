// SPDX-License-Identifier: MIT
// The mix as the player hears it. Each tune is rendered through the game's
// own mixer set-up (FluidSynth, its font, the music volume) on SDL's disk
// driver at full speed, and every effect is laid over it again and again,
// summed as SDL_mixer sums a channel into the music: nothing may pass full
// scale. The loudness of tunes and effects (EBU R128) must stay balanced.
// The loop point and the stop must not click.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <ebur128.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/fluid_music.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_media_player.h"

namespace tilkana {
namespace {

constexpr int kRate = 44100;

std::string DataFile(const std::string& name) { return std::string(TILKANA_DATA_DIR) + name; }

// What the mixer hands the device, from the first sample of the tune.
struct Capture {
  const SdlMediaPlayer* player = nullptr;
  std::vector<int16_t> samples;  // interleaved stereo, as long as wanted
  std::atomic<size_t> filled{0};
  std::atomic<bool> stopped{false};
  size_t stopAt = SIZE_MAX;  // where the audio thread first saw the stop
  bool started = false;
};

void Record(void* data, Uint8* stream, int len) {
  Capture& c = *static_cast<Capture*>(data);
  const auto* s = reinterpret_cast<const int16_t*>(stream);
  size_t n = static_cast<size_t>(len) / 2;
  if (!c.started) {
    if (!c.player->Sounding()) return;
    // The buffer the tune starts in may begin with silence.
    size_t skip = 0;
    while (skip < n && s[skip] == 0) ++skip;
    skip -= skip % 2;
    if (skip == n) return;
    c.started = true;
    s += skip;
    n -= skip;
  }
  const size_t at = c.filled;
  if (c.stopped && c.stopAt == SIZE_MAX) c.stopAt = at;
  n = std::min(n, c.samples.size() - at);
  std::memcpy(c.samples.data() + at, s, n * sizeof(int16_t));
  c.filled = at + n;
}

size_t Frames(uint32_t ms) { return static_cast<size_t>(ms) * kRate / 1000; }

struct Rendered {
  std::vector<int16_t> samples;
  uint32_t passMs = 0;
};

// One pass of the tune as the game plays it, and two seconds past the loop
// point, where the last bar rings on into the first.
Rendered RenderTune(SdlAudio& audio, const std::string& path) {
  SdlMediaPlayer player(audio);
  player.FileName = path;
  player.Notify = false;
  player.Open();
  if (!player.LengthMs()) return {};
  Capture c;
  c.player = &player;
  c.samples.resize(Frames(*player.LengthMs() + 2000) * 2);
  Mix_SetPostMix(&Record, &c);
  player.Notify = false;
  player.Play();
  const Uint32 start = SDL_GetTicks();
  while (c.filled < c.samples.size() && SDL_GetTicks() - start < 120000) SDL_Delay(2);
  Mix_SetPostMix(nullptr, nullptr);  // waits for the callback to leave
  player.Notify = false;
  player.Stop();
  if (c.filled < c.samples.size()) return {};
  return Rendered{std::move(c.samples), *player.LengthMs()};
}

// The disk driver renders as fast as FluidSynth does, into nowhere.
void UseDiskDriver(bool fullSpeed) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  if (fullSpeed)
    setenv("SDL_DISKAUDIODELAY", "0", 1);
  else
    unsetenv("SDL_DISKAUDIODELAY");
}

// The sharpest bend of the waveform over frames [from, to): a click is a
// corner, which the second difference shows and music hardly has.
int Bend(const std::vector<int16_t>& s, size_t from, size_t to) {
  int most = 0;
  for (size_t f = std::max<size_t>(from, 2); f < to && 2 * f + 1 < s.size(); ++f)
    for (size_t ch = 0; ch < 2; ++ch)
      most = std::max(most, std::abs(s[2 * f + ch] - 2 * s[2 * f - 2 + ch] + s[2 * f - 4 + ch]));
  return most;
}

double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = 2 * from; i < 2 * to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(2 * (to - from)));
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
  UseDiskDriver(true);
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
    const std::vector<int16_t> tune = RenderTune(audio, DataFile(file)).samples;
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

std::string Vlq(uint32_t v) {
  std::string s(1, static_cast<char>(v & 0x7F));
  while (v >>= 7) s.insert(s.begin(), static_cast<char>(0x80 | (v & 0x7F)));
  return s;
}

// Note-ons or note-offs of C, E and G on channel 0, the first after delta ticks.
std::string Chord(uint32_t delta, char status, char velocity) {
  std::string events;
  for (char key : {'\x3C', '\x40', '\x43'}) {
    events += Vlq(delta) + status + key + velocity;
    delta = 0;
  }
  return events;
}

// A one-track tune at 96 ticks a quarter note, 120 bpm, in a scratch file.
std::string WriteTune(const std::string& track) {
  const uint32_t n = static_cast<uint32_t>(track.size());
  const std::string smf = std::string("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60", 14) + "MTrk" +
                          std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16),
                                      static_cast<char>(n >> 8), static_cast<char>(n)} +
                          track;
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("tilkana-mix-" + std::to_string(getpid()) + ".mid"))
                               .string();
  std::ofstream(path, std::ios::binary) << smf;
  return path;
}

// The sharpest bend within 5 ms of the loop point, and the sharpest in each
// millisecond of the music from `before` ms ahead of it to `after` ms past it.
struct Seam {
  int at = 0, around = 0;
};

Seam BendsAtTheLoopPoint(const Rendered& tune, uint32_t before, uint32_t after) {
  // FluidSynth moves on in blocks of 64 samples: the seam is within a few
  // milliseconds of the tune's length.
  const size_t seam = Frames(tune.passMs), ms = Frames(1);
  Seam b;
  b.at = Bend(tune.samples, seam - 5 * ms, seam + 5 * ms);
  for (size_t f = seam - Frames(before); f < seam + Frames(after); f += ms)
    if (f + ms < seam - 8 * ms || f > seam + 8 * ms)
      b.around = std::max(b.around, Bend(tune.samples, f, f + ms));
  return b;
}

// FluidSynth's own loop reset the synthesizer at every pass: its reverb
// started again from nothing while the last notes rang on, a dip of a few
// milliseconds at each loop point, a click. The cause, on a fixture: a
// string chord with all the reverb it can have, let go at the loop point,
// then a rest.
TEST(SoundMix, ALoopPointBendsNoSharperThanTheMusicAroundIt) {
  UseDiskDriver(true);
  SdlAudio audio;
  ASSERT_TRUE(audio.Available()) << "the disk driver should open";
  // At 120 bpm: 0.5 s of rest, the chord for 1 s, the end of the pass.
  std::string track("\x00\xC0\x30\x00\xB0\x5B\x7F", 7);  // strings, reverb full
  track +=
      Chord(96, '\x90', '\x64') + Chord(192, '\x80', '\x40') + std::string("\x00\xFF\x2F\x00", 4);
  const std::string path = WriteTune(track);
  const Rendered tune = RenderTune(audio, path);
  std::filesystem::remove(path);
  ASSERT_FALSE(tune.samples.empty()) << "no pass rendered";
  ASSERT_EQ(tune.passMs, 1500u);
  const Seam b = BendsAtTheLoopPoint(tune, 100, 400);
  std::printf("sharpest bend at the loop point %d, in the chord and its release %d\n", b.at,
              b.around);
  EXPECT_LE(b.at, b.around);
}

// The second tune, whose strings ring right up to its loop point, clicked.
TEST(SoundMix, TheSecondTuneLoopsWithoutAClick) {
  UseDiskDriver(true);
  SdlAudio audio;
  ASSERT_TRUE(audio.Available()) << "the disk driver should open";
  const Rendered tune = RenderTune(audio, DataFile("mus/01.mid"));
  ASSERT_FALSE(tune.samples.empty()) << "no pass rendered";
  const Seam b = BendsAtTheLoopPoint(tune, 1000, 1000);
  std::printf("sharpest bend at the loop point %d, in the two seconds around it %d\n", b.at,
              b.around);
  EXPECT_LE(b.at, b.around);
}

// Cut from one sample to the next, the music clicked at the clear and the
// game over; it fades out instead, and the stop reports as before. In real
// time, so the stop falls where the game would make it.
TEST(SoundMix, AStopFadesTheTuneOutWithinAFewTensOfMilliseconds) {
  UseDiskDriver(false);
  SdlAudio audio;
  ASSERT_TRUE(audio.Available()) << "the disk driver should open";
  // A held string chord, as steady as music gets: 6 s, looping.
  std::string track("\x00\xC0\x30", 3);
  track +=
      Chord(0, '\x90', '\x64') + Chord(1152, '\x80', '\x40') + std::string("\x00\xFF\x2F\x00", 4);
  const std::string path = WriteTune(track);
  SdlMediaPlayer player(audio);
  player.FileName = path;
  player.Notify = false;
  player.Open();
  std::filesystem::remove(path);
  Capture c;
  c.player = &player;
  c.samples.resize(Frames(1500) * 2);
  Mix_SetPostMix(&Record, &c);
  player.Play();
  const Uint32 start = SDL_GetTicks();
  while (c.filled < Frames(1000) * 2 && SDL_GetTicks() - start < 10000) SDL_Delay(1);
  c.stopped = true;  // before the stop, so no buffer of the fade comes before it
  player.Notify = false;
  player.Stop();
  while (c.filled < c.samples.size() && SDL_GetTicks() - start < 10000) SDL_Delay(1);
  Mix_SetPostMix(nullptr, nullptr);
  ASSERT_EQ(c.filled, c.samples.size()) << "the capture did not fill";
  ASSERT_NE(c.stopAt, SIZE_MAX);

  const std::vector<int16_t>& s = c.samples;
  const size_t stop = c.stopAt / 2, frames = s.size() / 2, fade = Frames(FluidMusic::kFadeMs);
  size_t silent = frames;  // the first frame of the silence that stays
  while (silent > 0 && s[2 * silent - 2] == 0 && s[2 * silent - 1] == 0) --silent;
  ASSERT_LT(silent, frames - Frames(200)) << "the tune never fell silent";
  // Silent within the fade and the buffers (2048 frames) the stop can fall between.
  EXPECT_GE(silent + Frames(5), stop + fade) << "faded too fast to be a fade";
  EXPECT_LE(silent, stop + fade + 3 * 2048);
  const double before = Rms(s, silent - fade - Frames(110), silent - fade - Frames(10));
  const double last = Rms(s, silent - Frames(10), silent);
  std::printf("level before the stop %.0f, in its last 10 ms %.0f\n", before, last);
  ASSERT_GT(before, 300) << "the chord should sound";
  // A linear fade leaves its last quarter at an eighth of the level or so;
  // a cut leaves the full chord.
  EXPECT_LT(last, 0.3 * before);
}

}  // namespace
}  // namespace tilkana
