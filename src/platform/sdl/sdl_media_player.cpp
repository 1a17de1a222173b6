// FluidSynth ends a MIDI tune only about 3 s after its last note, so a loop
// restarted from its end report has an audible gap. Instead the mixer loops
// the tune by itself (Mix_PlayMusic with -1), and the player ends each pass
// by the length read from the file: the report comes on time, and the
// game's Play from its handler just carries on the loop already sounding.
// When the length is unknown, each pass plays once and ends with the
// mixer's hook (a gap, but correct). Without a device the passes are only
// timed, so the game behaves the same in silence.
#include "platform/sdl/sdl_media_player.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <sys/stat.h>

#include "platform/error.h"
#include "platform/sdl/midi_length.h"

namespace tilkana {

namespace {

// The hook runs on the audio thread: it only posts an event. Every halt
// moves the generation on, so the event of a halted tune is recognised as
// stale and reports nothing.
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

std::string ReadWhole(const std::string& path) {
  auto fail = [&](const char* why) { return GameError("曲 " + path + " を開けません: " + why); };
  struct stat st{};
  if (stat(path.c_str(), &st) != 0) throw fail(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) throw fail("not a file");
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) throw fail(std::strerror(errno));
  std::string bytes(static_cast<size_t>(st.st_size), '\0');
  const size_t got = std::fread(bytes.data(), 1, bytes.size(), f.get());
  if (std::ferror(f.get())) throw fail(std::strerror(errno));
  bytes.resize(got);
  return bytes;
}

}  // namespace

SdlMediaPlayer::SdlMediaPlayer(SdlAudio& audio) : audio_(audio) {
  if (audio_.Available()) {
    EndEventType();
    Mix_HookMusicFinished(&MusicFinished);
  }
}

SdlMediaPlayer::~SdlMediaPlayer() {
  Halt();
  music_.reset();
  if (audio_.Available()) Mix_HookMusicFinished(nullptr);
}

bool SdlMediaPlayer::TakeNotify() {
  const bool notify = Notify;
  Notify = true;
  return notify;
}

void SdlMediaPlayer::Halt() {
  ++generation;
  if (rolling_ && audio_.Available()) Mix_HaltMusic();
  rolling_ = false;
  passing_ = false;
}

void SdlMediaPlayer::Close() {
  if (passing_ && wantReport_) Report(NotifyValue::nvAborted);
  wantReport_ = false;
  Halt();
  music_.reset();
  open_ = false;
  lengthMs_.reset();
}

void SdlMediaPlayer::Open() {
  const bool notify = TakeNotify();
  Close();
  const std::string bytes = ReadWhole(FileName);
  // FluidSynth would only find out when playing, and fail at every restart.
  if (bytes.compare(0, 4, "MThd") != 0)
    throw GameError("曲 " + FileName + " を開けません: not a MIDI file");
  lengthMs_ = MidiLengthMs(bytes);
  if (audio_.Available()) {
    music_.reset(Mix_LoadMUS(FileName.c_str()));
    if (!music_) throw GameError("曲 " + FileName + " を開けません: " + Mix_GetError());
    if (!lengthMs_) {
      const double seconds = Mix_MusicDuration(music_.get());
      if (seconds > 0) lengthMs_ = static_cast<uint32_t>(seconds * 1000);
    }
  }
  if (lengthMs_ && *lengthMs_ == 0) lengthMs_.reset();  // would report every frame
  open_ = true;
  if (notify) Report(NotifyValue::nvSuccessful);
}

void SdlMediaPlayer::Start(bool notify) {
  ++generation;
  timed_ = lengthMs_.has_value();
  if (music_ && Mix_PlayMusic(music_.get(), timed_ ? -1 : 0) != 0) {
    std::fprintf(stderr, "tilkana: cannot play %s (%s); going on without music\n",
                 FileName.c_str(), Mix_GetError());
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
  Halt();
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
  if (rolling_ && !passing_) Halt();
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
