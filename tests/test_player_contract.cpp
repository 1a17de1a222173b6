// SPDX-License-Identifier: MIT
// One contract for both tune players: the fake the scenario tests run and the
// SDL player the game runs (on SDL's dummy driver, and with no device at
// all). What a command reports, when the report arrives, and how a play ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/fake/fake_platform.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_media_player.h"

namespace tilkana {
namespace {

namespace fs = std::filesystem;

// A format-0 MIDI file: one note and silence to 500 ms at 120 bpm.
std::string HalfSecondTune() {
  // The length is passed because the data starts with a zero byte, at which a plain C string would
  // end.
  const std::string track("\x00\x90\x3C\x64\x30\x80\x3C\x00\x30\xFF\x2F\x00", 12);
  // The track's length field is three zero bytes and one byte holding track.size(), here 12, so
  // this form works only for tracks under 256 bytes.
  return std::string("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60", 14) + "MTrk" +
         std::string("\x00\x00\x00", 3) + static_cast<char>(track.size()) + track;
}

// The fake on its virtual clock.
class FakeRig {
 public:
  static constexpr const char* kWhy = nullptr;
  MediaPlayer& Player() { return fake_; }
  // No such file exists: the fake takes the pass length from tuneLengthMs, which must match the
  // 500 ms of HalfSecondTune() for the tests' timings to fit all rigs.
  void UseTune() {
    fake_.FileName = "/nowhere/tune.mid";
    fake_.tuneLengthMs = 500;
  }
  void UseMissingTune() {
    fake_.FileName = "/nowhere/missing.mid";
    fake_.openFails = true;
  }
  // The window's message pump, as the game's waits run it.
  void PumpFor(uint32_t ms) {
    // Unsigned subtraction gives the right elapsed time even if the clock wraps past zero.
    const uint32_t start = fake_.now;
    while (fake_.now - start < ms) {
      fake_.ProcessMessages();
      fake_.Sleep(5);
    }
  }
  bool Available(std::string&) { return true; }

 private:
  FakePlatform fake_{"/nowhere/"};
};

// The SDL player on a real mixer in real time, or on no device at all.
template <bool kDevice>
class SdlRig {
 public:
  // The process id in the folder name keeps test programs running side by side apart. The driver
  // variable has to be set before SdlAudio is made, since SDL reads it when it opens audio.
  SdlRig() {
    dir_ = fs::temp_directory_path() / ("tilkana-contract-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    setenv("SDL_AUDIODRIVER", kDevice ? "dummy" : "no-such-driver", 1);
    audio_ = std::make_unique<SdlAudio>();
    player_ = std::make_unique<SdlMediaPlayer>(*audio_);
  }
  ~SdlRig() {
    // The player was built on a reference to the audio object, so it goes first. Both are gone
    // before the folder with the tune is removed.
    player_.reset();
    audio_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  MediaPlayer& Player() { return *player_; }
  void UseTune() {
    const std::string path = (dir_ / "tune.mid").string();
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Open() reads it.
    std::ofstream(path, std::ios::binary) << HalfSecondTune();
    player_->FileName = path;
  }
  void UseMissingTune() { player_->FileName = (dir_ / "missing.mid").string(); }
  // Runs in real time, so the tests' waits keep a wide distance from the moments when a pass ends.
  void PumpFor(uint32_t ms) {
    const Uint32 start = SDL_GetTicks();
    while (SDL_GetTicks() - start < ms) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) player_->HandleEvent(e);
      player_->Pump();
      SDL_Delay(5);
    }
  }
  // Only the dummy driver rig can be unavailable. Having no device is the very case the silent rig
  // is for, so it runs and must report just as the others do.
  bool Available(std::string& why) {
    if (!kDevice || audio_->Available()) return true;
    why = "SDL's dummy audio driver did not open here (" + std::string(SDL_GetError()) + ")";
    return false;
  }

 private:
  fs::path dir_;
  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<SdlMediaPlayer> player_;
};

using SdlDummyRig = SdlRig<true>;
using SdlSilentRig = SdlRig<false>;

template <typename Rig>
class PlayerContract : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!rig.Available(why)) GTEST_SKIP() << why;
    // The value is read and recorded before any replay, since Play() is itself a command that may
    // change it. Notify is back to true by then, so the replayed pass reports too and the loop
    // goes on.
    rig.Player().OnNotify = [this] {
      const NotifyValue v = rig.Player().GetNotifyValue();
      reports.push_back(v);
      // The game's own handler: a pass that ended well plays again.
      if (replay && v == NotifyValue::nvSuccessful) rig.Player().Play();
    };
  }
  // The handler captures the fixture, and "reports" is destroyed before "rig", so it is detached
  // before the rig shuts down.
  void TearDown() override { rig.Player().OnNotify = nullptr; }

  // Opens the half-second tune as the round's set-up does, without a report.
  void OpenQuietly() {
    rig.UseTune();
    rig.Player().Notify = false;
    rig.Player().Open();
  }
  // Notify is set right before the command because it holds for one command only.
  void Command(void (MediaPlayer::*command)(), bool notify) {
    rig.Player().Notify = notify;
    (rig.Player().*command)();
  }

  Rig rig;
  std::vector<NotifyValue> reports;
  bool replay = false;
};

class RigNames {
 public:
  template <typename T>
  static std::string GetName(int) {
    // The index is ignored. A rig added to the list needs its own line here, or it would be named
    // as the one without a device.
    if (std::is_same_v<T, FakeRig>) return "Fake";
    if (std::is_same_v<T, SdlDummyRig>) return "SdlDummyDriver";
    return "SdlNoDevice";
  }
};

using Rigs = ::testing::Types<FakeRig, SdlDummyRig, SdlSilentRig>;
TYPED_TEST_SUITE(PlayerContract, Rigs, RigNames);

using NV = NotifyValue;
using V = std::vector<NotifyValue>;

TYPED_TEST(PlayerContract, EachEndedPassReportsAtThePumpAndTheHandlerLoopsIt) {
  this->replay = true;
  this->OpenQuietly();
  this->Command(&MediaPlayer::Play, true);
  EXPECT_TRUE(this->reports.empty()) << "no report inside the command";
  EXPECT_TRUE(this->rig.Player().Notify) << "Notify applies to one command only";
  // Passes end at about 500 and 1000 ms and the third would end at 1500, so 1250 leaves 250 ms of
  // slack on either side.
  this->rig.PumpFor(1250);
  EXPECT_EQ(this->reports, (V{NV::nvSuccessful, NV::nvSuccessful}));
}

TYPED_TEST(PlayerContract, AStopWithoutReportStillReportsTheCutPlayAborted) {
  this->replay = true;
  this->OpenQuietly();
  this->Command(&MediaPlayer::Play, true);
  this->rig.PumpFor(200);
  this->Command(&MediaPlayer::Stop, false);
  EXPECT_TRUE(this->reports.empty()) << "the report waits for the pump";
  // Longer than a whole pass, so a replay started by mistake would have ended and left a second
  // report.
  this->rig.PumpFor(900);
  EXPECT_EQ(this->reports, (V{NV::nvAborted})) << "aborted, so the handler does not play again";
}

TYPED_TEST(PlayerContract, AStopAskingForAReportEndsWellAfterThePlayItCut) {
  this->OpenQuietly();
  this->Command(&MediaPlayer::Play, true);
  this->rig.PumpFor(100);
  this->Command(&MediaPlayer::Stop, true);
  this->rig.PumpFor(700);
  // The abort belongs to the play that was cut, the success to the Stop itself, and they arrive in
  // that order.
  EXPECT_EQ(this->reports, (V{NV::nvAborted, NV::nvSuccessful}));
}

TYPED_TEST(PlayerContract, APlayOverAPlaySupersedesItAndTheTunePlaysOn) {
  this->OpenQuietly();
  this->Command(&MediaPlayer::Play, true);
  this->rig.PumpFor(100);
  this->Command(&MediaPlayer::Play, true);
  this->rig.PumpFor(100);
  EXPECT_EQ(this->reports, (V{NV::nvSuperseded}));
  // By now 700 ms have gone by since the first Play, enough for a pass counted from either command
  // (500 or 600 ms). One success means the two plays ended as one.
  this->rig.PumpFor(500);
  EXPECT_EQ(this->reports, (V{NV::nvSuperseded, NV::nvSuccessful}))
      << "the pass ends where the first play started it";
}

TYPED_TEST(PlayerContract, AnOpenCutsAPlayAndReportsOnlyWhenAsked) {
  this->OpenQuietly();
  this->rig.PumpFor(50);
  EXPECT_TRUE(this->reports.empty()) << "a quiet open reports nothing";
  this->Command(&MediaPlayer::Play, true);
  this->rig.PumpFor(100);
  this->Command(&MediaPlayer::Open, true);
  // Here the success is the Open's own report. The wait outlasts a pass, so a tune still running
  // would have had time to end.
  this->rig.PumpFor(700);
  EXPECT_EQ(this->reports, (V{NV::nvAborted, NV::nvSuccessful})) << "and the new medium is still";
}

TYPED_TEST(PlayerContract, CommandsBeforeAnOpenFailAndAMissingTuneThrows) {
  this->Command(&MediaPlayer::Play, true);
  this->Command(&MediaPlayer::Stop, true);
  // The third command fails as well but was told not to report, so three commands leave two
  // reports.
  this->Command(&MediaPlayer::Play, false);
  this->rig.PumpFor(50);
  EXPECT_EQ(this->reports, (V{NV::nvFailure, NV::nvFailure}));

  this->reports.clear();
  this->rig.UseMissingTune();
  // With a report asked for, the empty list below shows that a failed Open() answers by its
  // exception alone.
  this->rig.Player().Notify = true;
  EXPECT_THROW(this->rig.Player().Open(), GameError);
  this->rig.PumpFor(50);
  EXPECT_TRUE(this->reports.empty());
  this->Command(&MediaPlayer::Play, true);
  this->rig.PumpFor(50);
  EXPECT_EQ(this->reports, (V{NV::nvFailure})) << "a failed open leaves nothing open";
}

}  // namespace
}  // namespace tilkana
