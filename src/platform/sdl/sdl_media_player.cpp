// SPDX-License-Identifier: MIT
// FluidSynth ends a MIDI tune only about 3 s after its last note, so a loop
// restarted from its end report has an audible gap. Instead the synthesizer
// loops the tune by itself, and the player ends each pass by the length
// read from the file: the report comes on time, and the game's Play from
// its handler just carries on the loop already sounding. When a pass is
// too short to time, each pass plays once and ends with the synthesizer's
// own end (a gap, but correct). Without a device the passes are only
// timed, so the game behaves the same in silence. A stop fades out over a
// few tens of milliseconds; its report is the same as before.
#include "platform/sdl/sdl_media_player.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <SDL_mixer.h>

#include "platform/error.h"
#include "platform/file_read.h"
#include "platform/sdl/fluid_read.h"
#include "platform/sdl/midi_length.h"
#include "platform/translate.h"

namespace tilkana {

namespace {

// The end of a single pass comes on the audio thread: it only posts an
// event. Every halt moves the generation on, so the event of a halted tune
// is recognised as stale and reports nothing.
std::atomic<Sint32> generation{0};

Uint32 EndEventType() {
  static const Uint32 type = SDL_RegisterEvents(1);
  return type;
}

void MusicFinished() {
  SDL_Event e{};
  e.type = EndEventType();
  e.user.code = generation.load();
  SDL_PushEvent(&e);
}

GameError TuneError(const std::string& path, const std::string& why) {
  return GameError(Tr("曲 %s を開けません: %s", path, why));
}

// The sound fonts SDL_mixer would hand FluidSynth, when one of them can be
// read. Windows' own synthesizer brings its sounds.
bool SoundFontFound(std::string& looked) {
#ifdef _WIN32
  looked.clear();
  return true;
#else
  const char* list = Mix_GetSoundFonts();
  looked = list != nullptr ? list : "";
  size_t start = 0;
  while (start <= looked.size()) {
    const size_t end = std::min(looked.find(':', start), looked.size());
    const std::string path = looked.substr(start, end - start);
    struct stat st{};
    if (!path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        access(path.c_str(), R_OK) == 0)
      return true;
    start = end + 1;
  }
  return false;
#endif
}

}  // namespace

SdlMediaPlayer::SdlMediaPlayer(SdlAudio& audio) : audio_(audio) {
  if (audio_.Available()) {
    EndEventType();
    music_ = std::make_unique<FluidMusic>();
    music_->onEnd = &MusicFinished;
  }
}

SdlMediaPlayer::~SdlMediaPlayer() {
  Halt(false);
  music_.reset();
}

bool SdlMediaPlayer::TakeNotify() {
  const bool notify = Notify;
  Notify = true;
  return notify;
}

void SdlMediaPlayer::Halt(bool fade) {
  ++generation;
  if (rolling_ && music_) {
    if (fade)
      music_->FadeOut();
    else
      music_->Halt();
  }
  rolling_ = false;
  passing_ = false;
}

void SdlMediaPlayer::Close() {
  if (passing_ && wantReport_) Report(NotifyValue::nvAborted);
  wantReport_ = false;
  Halt(false);
  loaded_ = false;
  open_ = false;
  lengthMs_.reset();
}

void SdlMediaPlayer::Open() {
  const bool notify = TakeNotify();
  Close();
  FileBytes file = ReadRegularFile(FileName, kTuneFileLimit);
  if (!file.Ok()) throw TuneError(FileName, file.why);
  // FluidSynth would only find out when playing, and retry at every loop.
  const MidiCheck check = CheckMidi(file.bytes);
  if (!check.fault.empty()) throw TuneError(FileName, check.fault);
  // Its own reading must agree, or the loop would spin on what it read.
  if (!SynthReadsTune(file.bytes, check.lastTick))
    throw TuneError(FileName, "the synthesizer reads it otherwise");
  lengthMs_ = check.lengthMs;
  if (music_) LoadTune(file.bytes, check.lastTick);
  if (lengthMs_ && *lengthMs_ == 0) lengthMs_.reset();  // would report every frame
  open_ = true;
  if (notify) Report(NotifyValue::nvSuccessful);
}

void SdlMediaPlayer::LoadTune(const std::string& bytes, uint32_t lastTick) {
  // Without a General MIDI sound font the round plays in silence, as
  // without a device.
  std::string looked;
  if (!SoundFontFound(looked)) {
    NoMusic("no General MIDI sound font (looked for " + (looked.empty() ? "none" : looked) + ")");
    return;
  }
  // The tune itself has been read through: what fails now is the synthesizer.
  const std::string why = music_->Load(bytes, lastTick);
  if (!why.empty()) NoMusic("the synthesizer refused it: " + why);
  loaded_ = why.empty();
}

void SdlMediaPlayer::NoMusic(const std::string& why) {
  if (toldNoMusic_) return;
  toldNoMusic_ = true;
  std::fprintf(stderr, "tilkana: cannot play %s, %s; playing without music\n", FileName.c_str(),
               why.c_str());
}

void SdlMediaPlayer::Start(bool notify) {
  ++generation;
  timed_ = lengthMs_.has_value();
  if (loaded_ && !music_->Play(timed_)) {
    std::fprintf(stderr, "tilkana: cannot play %s; going on without music\n", FileName.c_str());
    if (!timed_) {
      if (notify) Report(NotifyValue::nvFailure);
      return;
    }
  }
  ++starts_;
  passStart_ = SDL_GetTicks();
  passing_ = rolling_ = true;
  wantReport_ = notify;
}

void SdlMediaPlayer::Play() {
  const bool notify = TakeNotify();
  if (!open_) {
    if (notify) Report(NotifyValue::nvFailure);
    return;
  }
  if (passing_) {
    // Already playing: the new request takes the place of the old one.
    if (wantReport_) Report(NotifyValue::nvSuperseded);
    wantReport_ = notify;
  } else if (rolling_) {
    // Called at a pass's end (from the handler): the loop already sounds
    // into the next pass, so restarting would cut it.
    passing_ = true;
    wantReport_ = notify;
  } else {
    Start(notify);
  }
}

void SdlMediaPlayer::Stop() {
  const bool notify = TakeNotify();
  if (!open_) {
    if (notify) Report(NotifyValue::nvFailure);
    return;
  }
  if (passing_ && wantReport_) Report(NotifyValue::nvAborted);
  wantReport_ = false;
  Halt(true);
  if (notify) Report(NotifyValue::nvSuccessful);
}

void SdlMediaPlayer::Deliver() {
  while (!reports_.empty()) {
    notifyValue_ = reports_.front();
    reports_.pop_front();
    if (OnNotify) OnNotify();
  }
}

void SdlMediaPlayer::Pump() {
  // A handler that pumps messages itself must not end the pass it is in.
  if (pumping_) return;
  pumping_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{pumping_};

  if (passing_ && timed_) {
    const Uint32 elapsed = SDL_GetTicks() - passStart_;
    if (elapsed >= *lengthMs_) {
      // Passes missed while the game was blocked end together.
      passStart_ += elapsed / *lengthMs_ * *lengthMs_;
      passing_ = false;
      if (wantReport_) {
        wantReport_ = false;
        Report(NotifyValue::nvSuccessful);
      }
    }
  }
  Deliver();
  // Nobody played on: the tune has ended, as an MCI play ends.
  if (rolling_ && !passing_) Halt(true);
}

bool SdlMediaPlayer::HandleEvent(const SDL_Event& e) {
  const Uint32 type = EndEventType();
  if (type == static_cast<Uint32>(-1) || e.type != type) return false;
  if (e.user.code == generation.load() && rolling_ && !timed_) {
    rolling_ = passing_ = false;
    if (wantReport_) {
      wantReport_ = false;
      Report(NotifyValue::nvSuccessful);
    }
  }
  Deliver();
  return true;
}

}  // namespace tilkana
