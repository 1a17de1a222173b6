// SPDX-License-Identifier: MIT
// The SDL sound face on SDL's dummy driver (real mixer, real time, no
// output) and with no device at all: effects, the tune player's reports and
// seamless loop, and the MIDI length it relies on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/sdl/fluid_read.h"
#include "platform/sdl/midi_length.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_effects.h"
#include "platform/sdl/sdl_media_player.h"
#include "platform/sdl/wave_check.h"

namespace tilkana {
namespace {

namespace fs = std::filesystem;

// --- Standard MIDI File building -------------------------------------------

std::string Be(uint32_t v, int n) {
  std::string s;
  // Takes the highest of the n bytes first, as MIDI files store numbers: Be(96, 2) gives 00 60.
  // Bits above n bytes are dropped.
  for (int i = n - 1; i >= 0; --i) s += static_cast<char>(v >> (8 * i) & 0xFF);
  return s;
}

// MIDI's variable-length number: seven bits a byte, high group first, with the top bit set on all
// but the last byte. 960 is 7 * 128 + 64, so it becomes 87 40; zero still gives one byte.
std::string Vlq(uint32_t v) {
  std::string s(1, static_cast<char>(v & 0x7F));
  while (v >>= 7) s.insert(s.begin(), static_cast<char>(0x80 | (v & 0x7F)));
  return s;
}

// Fourteen bytes in all, with the division in the last two, at offset 12. The damaged-tune test
// overwrites it there.
std::string Header(int format, int tracks, int division) {
  return "MThd" + Be(6, 4) + Be(format, 2) + Be(tracks, 2) + Be(division, 2);
}

// The length is taken from the events, so a track built here is always consistent. Cases that need
// a false length write the MTrk header by hand.
std::string Track(const std::string& events) { return "MTrk" + Be(events.size(), 4) + events; }

// 500000 microseconds a quarter is 120 bpm, which is also what MIDI assumes when a tune sets no
// tempo.
std::string Tempo(uint32_t delta, uint32_t microsPerQuarter) {
  return Vlq(delta) + "\xFF\x51\x03" + Be(microsPerQuarter, 3);
}

// The explicit length 3 keeps the closing zero byte, which would otherwise end the literal and
// leave the event without its length.
std::string EndOfTrack(uint32_t delta) { return Vlq(delta) + std::string("\xFF\x2F\x00", 3); }

// A note-on after delta ticks and its note-off length ticks later, so the track advances by delta
// + length. The note-off ends in a zero byte, hence the explicit size.
std::string Note(uint32_t delta, uint32_t length) {
  return Vlq(delta) + "\x90\x3C\x64" + Vlq(length) + std::string("\x80\x3C\x00", 3);
}

// One note, then silence up to the end of track at one quarter: 500 ms at 120 bpm.
std::string HalfSecondTune() { return Header(0, 1, 96) + Track(Note(0, 48) + EndOfTrack(48)); }

// Lengths follow from ticks, division and tempo. With 96 ticks a quarter, the half-second tune
// ends at tick 48 + 48 = 96: one quarter, 500 ms.
TEST(MidiLengthTest, FollowsTheTempoMapOfEveryTrack) {
  struct Case {
    const char* what;
    std::string smf;
    std::optional<uint32_t> ms;
  };
  // The tempo track holds no notes. Its first 96 ticks run at 500 ms a quarter and the rest at
  // 250, so the 192 ticks of notes beside it last 500 + 250 = 750 ms.
  const std::string conductor = Track(Tempo(0, 500000) + Tempo(96, 250000) + EndOfTrack(0));
  // In the running-status case the second event omits its status byte, and a note-on of velocity 0
  // ends the note. Its 960 ticks at 480 a quarter are two quarters, 1000 ms.
  const Case cases[] = {
      {"default tempo, end of track after the last note", HalfSecondTune(), 500},
      {"tempo halves mid-way, set in another track",
       Header(1, 2, 96) + conductor + Track(Note(0, 96) + Note(0, 96) + EndOfTrack(0)), 750},
      {"running status and a sysex",
       Header(0, 1, 480) + Track(Vlq(0) + "\xF0\x02\x7E\xF7" + Vlq(0) + "\x90\x3C\x64" + Vlq(960) +
                                 std::string("\x3C\x00", 2) + EndOfTrack(0)),
       1000},
      {"the longest track counts",
       Header(1, 2, 96) + Track(Note(0, 192) + EndOfTrack(0)) + Track(Note(0, 96) + EndOfTrack(0)),
       1000},
      {"a chunk after the last track is never read",
       Header(1, 1, 96) + Track(Note(0, 96) + EndOfTrack(0)) + "XTRA" + Be(3, 4) + "abc", 500},
      {"a track cut short is refused",
       Header(0, 1, 96) + "MTrk" + Be(100, 4) + Note(0, 96) + "\x60\x90", std::nullopt},
      {"not MIDI", "RIFF....WAVEfmt ", std::nullopt},
      {"empty", "", std::nullopt},
      {"no tracks", Header(0, 0, 96), std::nullopt},
  };
  for (const Case& c : cases) {
    const MidiCheck check = CheckMidi(c.smf);
    EXPECT_EQ(check.lengthMs, c.ms) << c.what;
    // FluidSynth itself counts the same ticks in every tune that passes.
    if (check.lengthMs) {
      // The last tick is compared as well as the length, so both readers must agree on where the
      // tune ends and not merely that it loads.
      EXPECT_TRUE(SynthReadsTune(c.smf, check.lastTick)) << c.what;
    }
  }
}

// The two parts are joined as they are, so TILKANA_DATA_DIR must end in a separator. A file that
// cannot be opened gives an empty string, which callers have to check for.
std::string ReadGameFile(const std::string& relative) {
  std::ifstream in(std::string(TILKANA_DATA_DIR) + relative, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A damaged tune made FluidSynth spin on the audio thread: nothing but a
// tune that reads through to the end of every track may pass.
TEST(MidiCheckTest, EveryCutOfTheGamesTunesAndCraftedHeadersAreRefused) {
  for (const char* name : {"mus/01g.mid", "mus/01.mid"}) {
    const std::string tune = ReadGameFile(name);
    ASSERT_GT(tune.size(), 100u) << name;
    // The whole tune has to pass first. If it were refused for some other reason, the refusals of
    // its cuts would prove nothing.
    ASSERT_EQ(CheckMidi(tune).fault, "") << name;
    // Cuts run from the empty file up to one byte short of the whole, so even a tune missing just
    // its last byte must be refused.
    for (size_t n = 0; n < tune.size(); ++n)
      ASSERT_NE(CheckMidi(std::string_view(tune).substr(0, n)).fault, "")
          << name << " cut to " << n;
  }
  // FluidSynth retries a tune it cannot load at every loop, on the audio
  // thread, for ever: each of these froze the game, or would. Where
  // FluidSynth reads a file that is refused here, the check is stricter on
  // purpose (a track past its bounds, a tempo of zero, a division of zero).
  const std::string body = Note(0, 96) + EndOfTrack(0);  // its last tick: 96
  // The header declares exactly the n tracks that follow, so in the cases built with it the count
  // itself is the only thing that can be refused.
  const auto tracks = [&](int n) {
    std::string s = Header(1, n, 96);
    for (int i = 0; i < n; ++i) s += Track(body);
    return s;
  };
  struct Case {
    const char* what;
    std::string smf;
    bool synthFails;  // FluidSynth's own load fails, or finds other ticks
  };
  // In the SMPTE cases the high byte of the division is a negative frame rate and the low byte the
  // ticks in a frame: 0xE7 is -25 and 0x28 is 40. The 34 bytes of the 65535-track case are a
  // 14-byte header, 8 bytes of track header and 12 of events.
  const Case cases[] = {
      {"SMPTE time, 25 frames of 40 ticks", Header(0, 1, 0xE728) + Track(body), true},
      {"SMPTE time, 30 frames of 80 ticks", Header(0, 1, 0xE250) + Track(body), true},
      {"a header of 8 bytes",
       "MThd" + Be(8, 4) + Be(0, 2) + Be(1, 2) + Be(96, 2) + Be(0, 2) + Track(body), true},
      {"a header cut short", "MThd" + Be(6, 4) + Be(0, 2), true},
      {"format 3", Header(3, 1, 96) + Track(body), true},
      {"a chunk before the track", Header(1, 1, 96) + "XTRA" + Be(3, 4) + "abc" + Track(body),
       true},
      {"128 tracks, read as none", tracks(128), true},
      {"129 tracks", tracks(129), true},
      {"65535 tracks declared in 34 bytes", Header(1, 65535, 96) + Track(body), true},
      {"three tracks declared, one there", Header(1, 3, 96) + Track(body), true},
      {"a tempo of four bytes",
       Header(0, 1, 96) + Track(Vlq(0) + "\xFF\x51\x04" + Be(500000, 4) + body), true},
      {"an end of track of one byte",
       Header(0, 1, 96) + Track(Note(0, 96) + Vlq(0) + "\xFF\x2F\x01\x00"), true},
      {"a time signature of three bytes",
       Header(0, 1, 96) + Track(Vlq(0) + "\xFF\x58\x03\x04\x02\x18" + body), true},
      {"a key signature of three bytes",
       Header(0, 1, 96) + Track(Vlq(0) + "\xFF\x59\x03" + std::string(3, '\0') + body), true},
      {"an SMPTE offset of four bytes",
       Header(0, 1, 96) + Track(Vlq(0) + "\xFF\x54\x04" + std::string(4, '\0') + body), true},
      {"an F7 escape", Header(0, 1, 96) + Track(Vlq(0) + "\xF7\x02\x7E\x7F" + body), true},
      {"a data byte without a status", Header(0, 1, 96) + Track(Vlq(0) + "\x3C\x40" + body), true},
      {"a variable-length number of five bytes",
       Header(0, 1, 96) + Track("\x81\x81\x81\x81\x01\x90\x3C\x64" + body), true},
      // FluidSynth loads this one, but its loop spins on it.
      {"nothing but events at tick 0", Header(0, 1, 96) + Track(EndOfTrack(0)), false},
      {"format 2 with two sequences", Header(2, 2, 96) + Track(body) + Track(body), false},
      {"a track length of 0xFFFFFFF0", Header(0, 1, 96) + "MTrk" + Be(0xFFFFFFF0u, 4) + body,
       false},
      {"no end of track", Header(0, 1, 96) + Track(Note(0, 96)), false},
      {"a tempo of zero", Header(0, 1, 96) + Track(Tempo(0, 0) + body), false},
      {"a meta event past its track", Header(0, 1, 96) + Track(Vlq(0) + "\xFF\x01\x7F" + body),
       false},
      {"a time division of zero", Header(0, 1, 0) + Track(body), false},
  };
  for (const Case& c : cases) {
    EXPECT_NE(CheckMidi(c.smf).fault, "") << c.what;
    // Where synthFails is false nothing is claimed about FluidSynth; those cases show the check
    // refusing more than the synthesizer's loader may.
    if (c.synthFails) {
      EXPECT_FALSE(SynthReadsTune(c.smf, 96)) << c.what << ": FluidSynth reads it";
    }
  }
  // The counterpart of the two-sequence case above: format 2 is refused for its number of
  // sequences, not for being format 2.
  EXPECT_EQ(CheckMidi(Header(2, 1, 96) + Track(body)).fault, "") << "one sequence of format 2";
}

// --- Fixtures --------------------------------------------------------------

class SoundFiles {
 public:
  SoundFiles() {
    // The process id keeps test programs running at the same time apart. Two of these objects
    // alive in one process would share the folder, and the first to go would delete it for both.
    dir_ = fs::temp_directory_path() / ("tilkana-audio-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  ~SoundFiles() {
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before its path is returned. A file of the same name is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // A quiet tone, 16-bit mono at 22050 Hz.
  std::string Wave(const std::string& name, int ms) {
    // Two bytes a sample: 300 ms are 6615 samples and 13230 bytes.
    const uint32_t samples = 22050u * ms / 1000, bytes = samples * 2;
    std::string data;
    // The value changes every 25 samples, so one period is 50 samples, a 441 Hz square wave at
    // this rate.
    for (uint32_t i = 0; i < samples; ++i) data += Be(i % 50 < 25 ? 0x0010 : 0x10FF, 2);
    auto le = [](uint32_t v, int n) {
      std::string s;
      for (int i = 0; i < n; ++i) s += static_cast<char>(v >> (8 * i) & 0xFF);
      return s;
    };
    // The RIFF size leaves out its own first 8 bytes: of the 44 header bytes 36 are counted, plus
    // the samples. 44100 is the byte rate, 22050 samples of two bytes.
    return Write(name, "RIFF" + le(36 + bytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) +
                           le(22050, 4) + le(44100, 4) + le(2, 2) + le(16, 2) + "data" +
                           le(bytes, 4) + data);
  }
  // A wave header as the game's effects have it, with fields to lie in.
  std::string WaveHeader(uint32_t rate, uint32_t channels, uint32_t bits, uint32_t dataBytes) {
    auto le = [](uint32_t v, int n) {
      std::string s;
      for (int i = 0; i < n; ++i) s += static_cast<char>(v >> (8 * i) & 0xFF);
      return s;
    };
    // Just the 44 header bytes. The caller appends the samples, so dataBytes can claim any length
    // whatever really follows.
    return "RIFF" + le(36 + dataBytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(channels, 2) +
           le(rate, 4) + le(rate * channels * bits / 8, 4) + le(channels * bits / 8, 2) +
           le(bits, 2) + "data" + le(dataBytes, 4);
  }
  // Special files where a game file belongs.
  std::string Fifo(const std::string& name) {
    const std::string path = (dir_ / name).string();
    // Nothing ever opens the pipe for writing, so an ordinary blocking open for reading would wait
    // for ever.
    mkfifo(path.c_str(), 0644);
    return path;
  }
  std::string LinkTo(const std::string& name, const std::string& target) {
    // Made for /dev/zero, which never ends: a reader that goes on until the end of the file would
    // fill memory.
    const fs::path path = dir_ / name;
    fs::create_symlink(target, path);
    return path.string();
  }
  std::string Sparse(const std::string& name, uint64_t size) {
    const std::string path = Write(name, "MThd");
    // Four real bytes, then the file is stretched to size. The rest reads as zeros and, where the
    // file system allows holes, takes no disk space.
    fs::resize_file(path, size);
    return path;
  }
  std::string Missing() const { return (dir_ / "missing.wav").string(); }
  std::string Dir() const { return dir_.string(); }

 private:
  fs::path dir_;
};

struct Report {
  NotifyValue value;
  Uint32 at;
};

// The player as the game drives it: its handler plays again on success.
class PlayerTest : public ::testing::Test {
 protected:
  void Use(const char* driver) {
    // SDL looks at this variable when its audio starts, so it must be set before SdlAudio is
    // built. The player is built on that object; a second Use in one test needs a TearDown first,
    // or the old audio would go while its player still lives.
    setenv("SDL_AUDIODRIVER", driver, 1);
    audio = std::make_unique<SdlAudio>();
    player = std::make_unique<SdlMediaPlayer>(*audio);
    player->OnNotify = [this] {
      reports.push_back({player->GetNotifyValue(), SDL_GetTicks()});
      // Only a success plays again. An abort must not, or the tune could never be stopped.
      if (player->GetNotifyValue() == NotifyValue::nvSuccessful) player->Play();
    };
  }
  void TearDown() override {
    // The player goes first because it was built on the audio object. Resetting empty pointers
    // does nothing, so a test may call this itself before the framework does.
    player.reset();
    audio.reset();
  }
  // The window's message pump, for ms milliseconds.
  void PumpFor(Uint32 ms) {
    const Uint32 start = SDL_GetTicks();
    // The unsigned difference stays right even if the tick counter wraps.
    while (SDL_GetTicks() - start < ms) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) player->HandleEvent(e);
      player->Pump();
      // Reports are noticed about every 5 ms, well inside the 60 ms the timing checks allow.
      SDL_Delay(5);
    }
  }
  int Count(NotifyValue v) const {
    int n = 0;
    for (const Report& r : reports) n += r.value == v;
    return n;
  }
  // Opens the half-second tune without a report, then plays it asking for one.
  Uint32 OpenAndPlay() {
    // Notify counts for one command, so it is switched off for Open and on again for Play. The
    // start time is taken just before Play, and report times are measured from it.
    player->FileName = files.Write("tune.mid", HalfSecondTune());
    player->Notify = false;
    player->Open();
    player->Notify = true;
    const Uint32 start = SDL_GetTicks();
    player->Play();
    return start;
  }

  SoundFiles files;
  std::unique_ptr<SdlAudio> audio;
  std::unique_ptr<SdlMediaPlayer> player;
  std::vector<Report> reports;
};

TEST_F(PlayerTest, OpenOfAMissingFileOrAFolderThrowsWithItsName) {
  // Both drivers are tried because a bad path must be reported even when there is no device to
  // play on.
  for (const char* driver : {"dummy", "no-such-driver"}) {
    Use(driver);
    for (const std::string& path : {files.Missing(), files.Dir()}) {
      player->FileName = path;
      try {
        player->Open();
        ADD_FAILURE() << "opened " << path << " with " << driver;
      } catch (const GameError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
      }
    }
    // Frees the player and then the audio, so that the next Use starts from nothing.
    TearDown();
  }
}

// Each refused at once with the tune's own message; none reaches the mixer.
TEST_F(PlayerTest, DamagedTunesAndSpecialFilesAreRefusedAtOnce) {
  Use("dummy");
  const std::string tune = ReadGameFile("mus/01g.mid");
  std::string smpte = tune;
  // Offset 12 is the division in the 14-byte header; everything else in the tune stays intact.
  smpte.replace(12, 2, "\xE7\x28");  // 25 frames a second, which FluidSynth loops on for ever
  const std::string paths[] = {
      files.Write("smpte.mid", smpte),
      files.Write("cut.mid", tune.substr(0, tune.size() - 1)),
      files.Write("cut500.mid", tune.substr(0, 500)),
      files.Write("tracks.mid", Header(1, 65535, 96) + Track(Note(0, 96) + EndOfTrack(0))),
      files.Write("length.mid", Header(0, 1, 96) + "MTrk" + Be(0xFFFFFFF0u, 4) + EndOfTrack(0)),
      files.Fifo("fifo.mid"),
      files.LinkTo("zero.mid", "/dev/zero"),
      files.Sparse("sparse.mid", 1ull << 30),
  };
  for (const std::string& path : paths) {
    player->FileName = path;
    const Uint32 start = SDL_GetTicks();
    try {
      player->Open();
      ADD_FAILURE() << "opened " << path;
    } catch (const GameError& e) {
      // rfind with position 0 can match only at the start, so this asks whether the message begins
      // with that text. The reason after it is left open.
      EXPECT_EQ(std::string(e.what()).rfind("曲 " + path + " を開けません: ", 0), 0u) << e.what();
    }
    // The limit tells an early refusal from a full read: the sparse file is 1 GiB, /dev/zero has
    // no end, and the pipe would block.
    EXPECT_LT(SDL_GetTicks() - start, 200u) << path;
  }
  // The whole tune still plays.
  player->FileName = files.Write("whole.mid", tune);
  player->Open();
  player->Play();
  PumpFor(300);
  // Sounding needs a sound font as well as a device, as the next test shows, so the machine
  // running this must have one.
  EXPECT_TRUE(player->Sounding());
}

// SDL_mixer would refuse the tune with "Couldn't open timidity.cfg": the
// rounds play in silence instead, with the same reports, and say so once.
TEST_F(PlayerTest, WithoutASoundFontTheTunesPlayInSilence) {
  // Both variables must be set before Use starts the audio. The second makes SDL_mixer prefer this
  // path to one set by the program. They are unset at the end, since later tests in this process
  // need the usual font.
  setenv("SDL_SOUNDFONTS", "/nonexistent/none.sf2", 1);
  setenv("SDL_FORCE_SOUNDFONTS", "1", 1);
  ::testing::internal::CaptureStderr();
  Use("dummy");
  for (int round = 0; round < 2; ++round) {
    reports.clear();
    OpenAndPlay();
    // Passes end 500 ms apart, so 600 ms holds the first end and not the second.
    PumpFor(600);
    EXPECT_EQ(Count(NotifyValue::nvSuccessful), 1) << "round " << round;
    EXPECT_FALSE(player->Sounding());
    player->Notify = false;
    player->Stop();
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  unsetenv("SDL_SOUNDFONTS");
  unsetenv("SDL_FORCE_SOUNDFONTS");
  // Counted over both rounds together, so a notice repeated at the second Open would make it 2.
  size_t told = 0;
  for (size_t at = err.find("no General MIDI sound font"); at != std::string::npos;
       at = err.find("no General MIDI sound font", at + 1))
    ++told;
  EXPECT_EQ(told, 1u) << err;
}

// FluidSynth's log is the process's, so it reaches SDL_mixer's synthesizer:
// a sound font it cannot read has its complaints shown, a few lines only.
TEST_F(PlayerTest, FluidSynthSpeaksThroughTheGamesThrottle) {
  // It begins with the RIFF tag a sound font has, and what follows is no valid chunk, so the
  // reader has something to complain about.
  const std::string font = files.Write("broken.sf2", "RIFF" + std::string(4000, '\x5A'));
  setenv("SDL_SOUNDFONTS", font.c_str(), 1);
  setenv("SDL_FORCE_SOUNDFONTS", "1", 1);
  ::testing::internal::CaptureStderr();
  Use("dummy");
  // Thirty opens give the synthesizer many more chances to complain than the limit lets through.
  for (int i = 0; i < 30; ++i) {
    player->FileName = files.Write("tune.mid", HalfSecondTune());
    player->Open();
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  unsetenv("SDL_SOUNDFONTS");
  unsetenv("SDL_FORCE_SOUNDFONTS");
  size_t lines = 0;
  for (size_t at = err.find("tilkana: fluidsynth"); at != std::string::npos;
       at = err.find("tilkana: fluidsynth", at + 1))
    ++lines;
  // Ten messages and the note that the rest are dropped. (libinstpatch's
  // own GLib warnings are not FluidSynth's to silence.)
  EXPECT_GE(lines, 3u) << err;
  // The lower bound shows that the log does come this way at all, the upper one that it is cut
  // off: ten messages and one note make 11.
  EXPECT_LE(lines, 11u) << err;
}

TEST_F(PlayerTest, TuneLoopsSeamlesslyWithAReportEachPassUntilStopped) {
  Use("dummy");
  ASSERT_TRUE(audio->Available()) << "the dummy driver should open";
  const Uint32 start = OpenAndPlay();
  EXPECT_EQ(player->LengthMs(), 500u);
  // Passes end at 500 and 1000 ms and the third would at 1500, so 1300 ms sees exactly two.
  PumpFor(1300);
  ASSERT_EQ(Count(NotifyValue::nvSuccessful), 2);
  EXPECT_NEAR(static_cast<int>(reports[0].at - start), 500, 60);
  EXPECT_NEAR(static_cast<int>(reports[1].at - start), 1000, 60);
  EXPECT_EQ(player->Starts(), 1) << "a Play from the handler must not restart the tune";
  EXPECT_TRUE(player->Sounding());

  // Keeps Stop from reporting for itself. The Play last issued by the handler did ask for a
  // report, and that one comes back as aborted.
  player->Notify = false;
  player->Stop();
  // Runs on to about 2000 ms, past the 1500 ms where the third pass would have ended, so a late
  // success would be caught.
  PumpFor(700);
  EXPECT_EQ(Count(NotifyValue::nvSuccessful), 2) << "no success after a stop";
  EXPECT_EQ(Count(NotifyValue::nvAborted), 1) << "the handler's last Play is aborted";
  EXPECT_FALSE(player->Sounding());

  // The next round opens again, which reports nothing, and plays from the start.
  reports.clear();
  OpenAndPlay();
  PumpFor(600);
  EXPECT_EQ(Count(NotifyValue::nvSuccessful), 1);
  // Starts goes on counting across rounds: one real start for each round, however often the
  // handler called Play.
  EXPECT_EQ(player->Starts(), 2);
}

TEST_F(PlayerTest, APlayWithoutReportPlaysOnceAndAnOpenCutsItSilently) {
  Use("dummy");
  player->FileName = files.Write("tune.mid", HalfSecondTune());
  player->Notify = false;
  player->Open();
  // Needed again because Open used up the first one and left Notify true.
  player->Notify = false;
  player->Play();
  EXPECT_TRUE(player->Notify) << "Notify applies to one command only";
  PumpFor(700);
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(player->Sounding()) << "the play ended with its one pass";

  player->Notify = false;
  player->Play();
  PumpFor(100);
  player->Notify = false;
  player->Open();
  // Long enough for the cut play to have reached its own end, so neither a late report nor
  // leftover sound can go unnoticed.
  PumpFor(700);
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(player->Sounding());
}

TEST_F(PlayerTest, WithoutADeviceTheGameRunsSilentWithTheSameReports) {
  Use("no-such-driver");
  EXPECT_FALSE(audio->Available());
  const Uint32 start = OpenAndPlay();
  // The reports still come at about 500 and 1000 ms although no mixer is playing, so a round that
  // relies on them behaves the same.
  PumpFor(1200);
  ASSERT_EQ(Count(NotifyValue::nvSuccessful), 2);
  EXPECT_NEAR(static_cast<int>(reports[0].at - start), 500, 60);
  player->Notify = false;
  player->Stop();
  PumpFor(600);
  EXPECT_EQ(Count(NotifyValue::nvSuccessful), 2);

  SdlEffects effects(*audio);
  const Uint32 before = SDL_GetTicks();
  effects.PlaySound(files.Wave("long.wav", 400), false);
  // A synchronous call for a 400 ms sound would take at least that long if it waited, so 50 ms
  // leaves no doubt.
  EXPECT_LT(SDL_GetTicks() - before, 50u) << "no device: nothing to wait for";
}

TEST(EffectsTest, SyncWaitsOutTheEffectAsyncReturnsAndMissingIsSilent) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SoundFiles files;
  SdlAudio audio;
  ASSERT_TRUE(audio.Available());
  SdlEffects effects(audio);
  const std::string wave = files.Wave("00.wav", 300);

  Uint32 t = SDL_GetTicks();
  // The second argument is async: true returns while the sound plays on mixer channel 0, false
  // blocks until it is over.
  effects.PlaySound(wave, true);
  EXPECT_LT(SDL_GetTicks() - t, 50u);
  EXPECT_EQ(Mix_Playing(0), 1);

  // A sync effect started over it cuts it and returns when it has played.
  t = SDL_GetTicks();
  effects.PlaySound(wave, false);
  const Uint32 took = SDL_GetTicks() - t;
  // The sound lasts 300 ms. The lower bound leaves room for the mixer working in blocks, the upper
  // one for a slow machine.
  EXPECT_GE(took, 250u);
  EXPECT_LT(took, 800u);
  EXPECT_EQ(Mix_Playing(0), 0);

  // In both modes: a synchronous call must not wait for a sound that never started.
  for (const bool async : {true, false}) {
    t = SDL_GetTicks();
    effects.PlaySound(files.Missing(), async);
    EXPECT_LT(SDL_GetTicks() - t, 50u);
    EXPECT_EQ(Mix_Playing(0), 0);
  }
}

// Headers that would make the mixer resample gigabytes, and special files
// that would hang or fill memory: all silent, and nothing to wait for.
TEST(EffectsTest, ImplausibleHeadersAndSpecialFilesAreSilentAndNeverWaited) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SoundFiles files;
  SdlAudio audio;
  ASSERT_TRUE(audio.Available());
  SdlEffects effects(audio);
  const std::string samples(3000, '\x10');
  struct Case {
    const char* what;
    std::string path;
  };
  // The minute-long file has an honest header, 480000 bytes at 8000 a second, so its length alone
  // is at fault. The others lie in one field or are not ordinary files.
  const Case cases[] = {
      {"1 Hz", files.Write("1hz.wav", files.WaveHeader(1, 1, 8, 3000) + samples)},
      {"no channels", files.Write("mono0.wav", files.WaveHeader(22050, 0, 16, 3000) + samples)},
      {"99 channels", files.Write("ch99.wav", files.WaveHeader(22050, 99, 16, 3000) + samples)},
      {"2 bits", files.Write("bits2.wav", files.WaveHeader(22050, 1, 2, 3000) + samples)},
      {"a data length far beyond the file",
       files.Write("long.wav", files.WaveHeader(22050, 1, 16, 0x7FFFFFF0) + samples)},
      {"a minute long", files.Write("minute.wav", files.WaveHeader(8000, 1, 8, 480000) +
                                                      std::string(480000, '\x10'))},
      {"a pipe", files.Fifo("fifo.wav")},
      {"/dev/zero", files.LinkTo("zero.wav", "/dev/zero")},
  };
  for (const Case& c : cases) {
    const Uint32 t = SDL_GetTicks();
    // Synchronous on purpose: had one of these been accepted, the wait would show in the time.
    effects.PlaySound(c.path, false);
    EXPECT_LT(SDL_GetTicks() - t, 100u) << c.what;
    EXPECT_EQ(Mix_Playing(0), 0) << c.what;
  }
  // A plausible header over a file cut short plays what there is.
  const std::string cut = files.Write("cut.wav", files.WaveHeader(22050, 1, 16, 8820) + samples);
  const Uint32 t = SDL_GetTicks();
  effects.PlaySound(cut, false);
  EXPECT_LT(SDL_GetTicks() - t, 400u);
}

// --- Wave headers, judged as SDL's loader reads them -------------------------

std::string Le(uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>(v >> (8 * i) & 0xFF);
  return s;
}

std::string RiffChunk(const std::string& id, const std::string& body, bool pad = true) {
  // A RIFF chunk of odd length is followed by one pad byte that its length does not count. Passing
  // pad as false leaves it out, which shifts whatever comes next by one byte.
  return id + Le(body.size(), 4) + body + (pad && body.size() % 2 ? std::string(1, '\0') : "");
}

std::string Fmt(uint32_t tag, uint32_t channels, uint32_t rate, uint32_t bits, uint32_t align = 0) {
  // Zero means the block size follows from the other fields. It has to be given where that sum
  // fails: 4-bit mono would come to 4 / 8 = 0, and 12-bit to 1 where the case wants 2.
  if (align == 0) align = channels * bits / 8;
  return RiffChunk("fmt ", Le(tag, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * align, 4) +
                               Le(align, 2) + Le(bits, 2));
}

// In unsigned 8-bit sound 0x80 is the middle value, that is, silence.
std::string Data(size_t bytes) { return RiffChunk("data", std::string(bytes, '\x80')); }

std::string Riff(const std::string& chunks) {
  // The size counts the four letters of WAVE and the chunks, but not the 8 bytes before them.
  return "RIFF" + Le(chunks.size() + 4, 4) + "WAVE" + chunks;
}
// The same file with a stated size that need not be true, for the cases where the RIFF chunk ends
// early or claims to be empty.
std::string Riff(const std::string& chunks, uint32_t riffLen) {
  return "RIFF" + Le(riffLen, 4) + "WAVE" + chunks;
}

// How long the sound SDL_LoadWAV_RW decodes lasts, or nullopt when it fails.
std::optional<uint64_t> SdlLoadsMs(const std::string& bytes) {
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 hands rw over to SDL, which closes it whether or not loading succeeds, so no path here
  // has to.
  if (SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len) == nullptr) return std::nullopt;
  SDL_FreeWAV(buf);
  // The spec describes the decoded sound, so compressed input is measured in decoded frames. 400
  // bytes of 8-bit mono at 4000 Hz give 100 ms; the sum is 64-bit so that len * 1000 cannot
  // overflow.
  const uint64_t frame = spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8u);
  return static_cast<uint64_t>(len) * 1000 / (frame * spec.freq);
}

// The check must judge the chunks the loader takes: a file whose last
// format chunk said 192 kHz while SDL took the first, 4 kHz, passed it and
// cost 800 MB. Each case runs through SDL's own loader too.
TEST(WaveCheckTest, JudgesTheChunksSdlLoadsAndNothingLonger) {
  const std::string fmt4k = Fmt(1, 1, 4000, 8);  // 4,000 bytes a second
  const std::string fmtWide = Fmt(1, 8, 192000, 64);
  std::string manyChunks;
  for (int i = 0; i < 10001; ++i) manyChunks += RiffChunk("JUNK", "");
  // Starts with zero bytes, so the length must be given or the string would be empty. These are
  // the last 14 bytes of the GUID; the sample format stands in the two before them.
  const std::string guidTail("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  const auto extensible = [&](uint32_t subTag, const std::string& tail) {
    // Forty bytes of format: the usual 16, then the size of the extension, 22, which covers valid
    // bits, channel mask and the 16-byte GUID made of subTag and tail.
    return RiffChunk("fmt ", Le(0xFFFE, 2) + Le(1, 2) + Le(4000, 4) + Le(8000, 4) + Le(2, 2) +
                                 Le(16, 2) + Le(22, 2) + Le(16, 2) + Le(4, 4) + Le(subTag, 2) +
                                 tail);
  };
  struct Case {
    const char* what;
    std::string wav;
    bool passes;
  };
  // Lengths are chosen so that judging the wrong chunk shows. 80000 bytes last 20 s under the
  // first format, 4000 bytes a second, but about 6 ms under the wide one. The RIFF size 4 + 24
  // covers WAVE and the format chunk and stops right before the data header; one more byte reaches
  // into it. The 14-byte format skips the 8 bytes of chunk header and loses the bit depth.
  const Case cases[] = {
      {"one format, one data chunk", Riff(fmt4k + Data(400)), true},
      {"two format chunks: the first is the one", Riff(fmt4k + fmtWide + Data(80000)), false},
      {"two format chunks, the first one undecodable", Riff(fmtWide + fmt4k + Data(400)), false},
      {"two data chunks: the first is the one", Riff(fmt4k + Data(400) + Data(80000)), true},
      {"a format after the data is never read", Riff(fmt4k + Data(400) + fmtWide), true},
      {"data before the format", Riff(Data(400) + fmt4k), false},
      {"an odd LIST chunk and its pad byte", Riff(RiffChunk("LIST", "abc") + fmt4k + Data(400)),
       true},
      {"an odd LIST chunk without its pad byte",
       Riff(RiffChunk("LIST", "abc", false) + fmt4k + Data(400)), false},
      {"an odd data chunk", Riff(fmt4k + Data(401)), true},
      {"the RIFF size ends before the data", Riff(fmt4k + Data(400), 4 + 24), false},
      {"the RIFF size ends inside the data header", Riff(fmt4k + Data(400), 4 + 24 + 1), true},
      {"a RIFF size of zero bounds nothing", Riff(fmt4k + Data(400), 0), true},
      {"data a little longer than the file",
       Riff(fmt4k + "data" + Le(800, 4) + std::string(400, 'x')), true},
      {"data far longer than the file",
       Riff(fmt4k + "data" + Le(0x7FFFFFF0, 4) + std::string(400, 'x')), false},
      {"a chunk running past the file before the format",
       Riff("LIST" + Le(0x7FFFFFF0, 4) + fmt4k + Data(400)), false},
      {"a format of 14 bytes", Riff(RiffChunk("fmt ", fmt4k.substr(8, 14)) + Data(400)), false},
      {"extensible 16-bit PCM", Riff(extensible(1, guidTail) + Data(800)), true},
      {"extensible with a foreign GUID", Riff(extensible(1, std::string(14, 'g')) + Data(800)),
       false},
      {"IMA ADPCM", Riff(Fmt(0x11, 1, 4000, 4, 256) + Data(2560)), true},
      {"12-bit PCM", Riff(Fmt(1, 1, 4000, 12, 2) + Data(400)), false},
      {"24-bit samples in blocks of one byte", Riff(Fmt(1, 1, 4000, 24, 1) + Data(300)), false},
      {"16-bit samples in blocks of one byte", Riff(Fmt(1, 1, 4000, 16, 1) + Data(400)), false},
      {"1 Hz", Riff(Fmt(1, 1, 1, 8) + Data(3000)), false},
      {"six seconds", Riff(fmt4k + Data(24000)), false},
      {"10001 chunks before the format", Riff(manyChunks + fmt4k + Data(400)), false},
  };
  for (const Case& c : cases) {
    const WaveCheck check = CheckWave(c.wav);
    const std::optional<uint64_t> sdl = SdlLoadsMs(c.wav);
    EXPECT_EQ(check.fault.empty(), c.passes) << c.what << ": " << check.fault;
    // One direction only: what SDL would load at too great a length must be refused. A file
    // refused here may still load in SDL, as the check can be stricter.
    if (sdl && *sdl > kMaxEffectMs) {
      EXPECT_NE(check.fault, "") << c.what << ": SDL loads " << *sdl << " ms";
    }
    if (!check.fault.empty()) continue;
    // Must end the test on failure, because the lines below read the value.
    ASSERT_TRUE(sdl.has_value()) << c.what << ": passed, but SDL cannot load it";
    // Exact but for ADPCM, whose block headers hold fewer samples.
    EXPECT_GE(check.ms, *sdl) << c.what;
    // The estimate may never fall short, and may exceed SDL's by 2% and 1 ms. In the ADPCM case
    // 2560 bytes at 4 bits would be 5120 samples, 1280 ms; ten blocks with 4-byte headers hold 505
    // each, about 1262 ms, which allows up to 1288.
    EXPECT_LE(check.ms, *sdl + *sdl / 50 + 1) << c.what;
  }
}

}  // namespace
}  // namespace tilkana
