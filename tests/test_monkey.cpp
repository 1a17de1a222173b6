// SPDX-License-Identifier: MIT
// A monkey on the fake platform: seeded random keys and joystick, now and
// then steered so that every scene and every open level is reached, from the
// boot to the exit item. After every frame the state must still make sense,
// and at the end the save file must read back into the same tables.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>

#include "game_fixture.h"
#include "ranking/save_file.h"

namespace tilkana::testing {
namespace {

int MonkeyFrames() {
  const char* env = std::getenv("TILKANA_MONKEY_FRAMES");
  return env != nullptr ? std::max(1, std::atoi(env)) : 100000;
}

// What the monkey holds for a few frames, on both devices.
struct Hold {
  std::set<VKey> keys;
  JoyInfo joy{32767, 32767, 0};
};

class Monkey {
 public:
  Monkey(TForm1& form, uint32_t seed) : form_(form), rng_(seed) {}

  // The input for the next stretch of frames; `leaving` steers to the exit.
  Hold Next(bool leaving) {
    if (Chance(30)) return {};  // let go, so the latch clears
    if (!leaving && Chance(35)) return Noise();
    return Steer(leaving);
  }

  int Frames() { return Uniform(1, 4); }
  bool Chance(int percent) { return Uniform(0, 99) < percent; }
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

 private:
  enum Act { kUp, kDown, kLeft, kRight, kConfirm, kBack };

  static Hold Acts(std::initializer_list<Act> acts) {
    Hold h;
    for (Act a : acts) {
      switch (a) {
        case kUp:
          h.keys.insert(VKey::Up);
          h.joy.wYpos = 0;
          break;
        case kDown:
          h.keys.insert(VKey::Numpad2);
          h.joy.wYpos = 65535;
          break;
        case kLeft:
          h.keys.insert(VKey::Left);
          h.joy.wXpos = 0;
          break;
        case kRight:
          h.keys.insert(VKey::Numpad6);
          h.joy.wXpos = 65535;
          break;
        case kConfirm:
          h.keys.insert(VKey::Z);
          h.joy.wButtons |= JOY_BUTTON1;
          break;
        case kBack:
          h.keys.insert(VKey::X);
          h.joy.wButtons |= JOY_BUTTON2;
          break;
      }
    }
    return h;
  }

  // Any keys at all, and a stick anywhere, the band edges included.
  Hold Noise() {
    static constexpr VKey kAll[] = {VKey::Numpad8, VKey::Up,      VKey::Numpad2, VKey::Down,
                                    VKey::Numpad4, VKey::Left,    VKey::Numpad6, VKey::Right,
                                    VKey::Z,       VKey::X,       VKey::Return,  VKey::KeypadEnter,
                                    VKey::Space,   VKey::Escape};
    static constexpr uint32_t kPositions[] = {0, 21844, 21845, 21846, 32767,
                                              43689, 43690, 43691, 65535};
    Hold h;
    for (VKey k : kAll)
      if (Chance(15)) h.keys.insert(k);
    h.joy.wXpos = kPositions[Uniform(0, 8)];
    h.joy.wYpos = kPositions[Uniform(0, 8)];
    h.joy.wButtons = static_cast<uint32_t>(Uniform(0, 3));
    return h;
  }

  // One step towards a goal: a menu item to confirm, the right candidate.
  Hold Toward(int pos, int target) {
    if (pos == target) return Acts({kConfirm});
    return Acts({pos < target ? kDown : kUp});
  }

  Hold Steer(bool leaving) {
    const int last = form_.Options.ExtraOpen == 1 ? 5 : 4;
    switch (static_cast<int>(form_.Scene)) {
      case 1:
        if (leaving) return Toward(form_.Menu.MenuPos, last);
        if (titleGoal_ < 0 || titleGoal_ > last - 1) titleGoal_ = Uniform(0, last - 1);
        if (form_.Menu.MenuPos == titleGoal_) {
          titleGoal_ = -1;
          return Acts({kConfirm});
        }
        return Toward(form_.Menu.MenuPos, titleGoal_);
      case 2:
        if (leaving) return Toward(form_.Menu.MenuPos, 5);
        if (optionGoal_ < 0) optionGoal_ = Uniform(0, 5);
        if (form_.Menu.MenuPos == optionGoal_) {
          optionGoal_ = -1;
          return Acts({kConfirm});
        }
        return Toward(form_.Menu.MenuPos, optionGoal_);
      case 3: {
        // A round starts a player of some skill: most aim for the answer.
        if (form_.Round.Stage != lastStage_) {
          lastStage_ = form_.Round.Stage;
          aimRight_ = !leaving && Uniform(0, 99) < (form_.Round.Stage == 1 ? 90 : 97);
        }
        const int wrong = (form_.Round.AnswerPos + 1) % 4;
        return Toward(form_.Menu.MenuPos, aimRight_ ? form_.Round.AnswerPos : wrong);
      }
      case 4: {
        if (leaving) return Acts({kConfirm});
        static constexpr Act kName[] = {kRight, kRight, kLeft, kConfirm, kBack};
        return Acts({kName[Uniform(0, 4)]});
      }
      case 10:
      case 11:
      case 12:
      case 13:
        return Acts({kConfirm});
      case 20: {
        // The review: a look at a few questions, then on to the title.
        if (leaving || Uniform(0, 9) == 0) return Acts({Uniform(0, 1) == 0 ? kConfirm : kBack});
        static constexpr Act kLook[] = {kUp, kDown, kLeft, kRight};
        return Acts({kLook[Uniform(0, 3)]});
      }
      default:
        return {};
    }
  }

  TForm1& form_;
  std::mt19937 rng_;
  int titleGoal_ = -1;
  int optionGoal_ = -1;
  int lastStage_ = 0;
  bool aimRight_ = false;
};

class MonkeyTest : public GameTest {
 protected:
  // Everything that must hold after any frame.
  void CheckState(long frame) {
    const TForm1& f = *form_;
    static const std::set<int> kScenes = {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 20, 99};
    ASSERT_TRUE(kScenes.count(static_cast<int>(f.Scene)))
        << "frame " << frame << ": scene " << f.Scene;
    if (f.Scene == SceneId::Review) {
      ASSERT_TRUE(f.ReviewPos >= 0 && f.ReviewPos < static_cast<int>(f.Log.asked.size()))
          << "frame " << frame << ": review cursor " << f.ReviewPos;
      ASSERT_LE(f.Log.asked.size(), 25u);
    }
    if (f.Round.TileCount > 0) {
      ASSERT_LE(f.Round.TileCount, 100);
      std::array<bool, 100> seen{};
      for (int i = 0; i < f.Round.TileCount; ++i) {
        const int c = f.Round.TilePos[i];
        ASSERT_TRUE(c >= 0 && c < f.Round.TileCount && !seen[c]) << "frame " << frame << ": tile " << i;
        seen[c] = true;
      }
    }
    const int menuMax = f.Scene == SceneId::TitleMenu ? (f.Options.ExtraOpen == 1 ? 5 : 4)
                        : f.Scene == SceneId::Options ? 5
                        : f.Scene == SceneId::Play    ? 3
                                                      : 100;
    ASSERT_TRUE(f.Menu.MenuPos >= 0 && f.Menu.MenuPos <= menuMax)
        << "frame " << frame << ": scene " << f.Scene << " cursor " << f.Menu.MenuPos;
    ASSERT_TRUE(f.Round.TimeLeft >= 0 && f.Round.TimeLeft <= 60) << "frame " << frame << ": " << f.Round.TimeLeft;
    for (int l = 0; l < 4; ++l) {
      for (int r = 0; r < 4; ++r) {
        const bool ordered = f.Ranks.RankScore[l][r] > f.Ranks.RankScore[l][r + 1] ||
                             (f.Ranks.RankScore[l][r] == f.Ranks.RankScore[l][r + 1] &&
                              f.Ranks.RankStage[l][r] >= f.Ranks.RankStage[l][r + 1]);
        ASSERT_TRUE(ordered) << "frame " << frame << ": level " << l << " rows " << r << ", "
                             << r + 1;
      }
    }
  }

  void Apply(const Hold& h, bool leaving) {
    fake_->held = h.keys;
    fake_->joy = h.joy;
    // Until the end the exit item is never confirmed, whichever device reads.
    const int last = form_->Options.ExtraOpen == 1 ? 5 : 4;
    if (!leaving && form_->Scene == SceneId::TitleMenu && form_->Menu.MenuPos == last) {
      for (VKey confirm : {VKey::Z, VKey::Return, VKey::KeypadEnter, VKey::Space})
        fake_->held.erase(confirm);
      fake_->joy.wButtons &= ~JOY_BUTTON1;
    }
  }
};

TEST_F(MonkeyTest, PlaysEverySceneAndLeavesAWholeSaveFile) {
  const int frames = MonkeyFrames();
  // A stick is plugged in at start, so the joystick option means something.
  fake_->keepShown = false;
  fake_->joystickPresent = true;
  form_->ReviewOn = true;  // every round ends in the review, as players get it
  Boot();
  Monkey monkey(*form_, 20240601u);
  std::map<int, long> visits;
  std::set<int> levelsPlayed;
  // Changes of full screen, music, sound effects and joystick across frames.
  std::array<int, 4> optionChanges{};
  const auto options = [&] {
    const GameOptions& o = form_->Options;
    return std::array<int, 4>{o.FullScreen, o.MusicMode, o.SoundOn, o.UseJoystick};
  };
  long joystickFrames = 0;

  long frame = 0;
  const auto run = [&](bool leaving, long until) {
    while (frame < until && !fake_->closeRequested) {
      const Hold hold = monkey.Next(leaving);
      for (int k = monkey.Frames(); k > 0 && frame < until && !fake_->closeRequested; --k) {
        // Now and then the stick is pulled out or put back, or stops
        // answering, or the option is flipped behind the menu's back.
        if (leaving) {
          fake_->joystickPresent = true;
          fake_->joystickReadFails = false;
        } else {
          if (monkey.Chance(1)) fake_->joystickPresent = !fake_->joystickPresent;
          if (monkey.Chance(1)) fake_->joystickReadFails = monkey.Chance(30);
          if (monkey.Chance(1)) form_->Options.UseJoystick = form_->Options.UseJoystick == 1 ? 0 : 1;
        }
        Apply(hold, leaving);
        const auto before = options();
        Frame();
        ++frame;
        const auto after = options();
        for (int i = 0; i < 4; ++i) optionChanges[i] += after[i] != before[i];
        ++visits[static_cast<int>(form_->Scene)];
        joystickFrames += form_->Joy.JoyPresent == 1 && form_->Options.UseJoystick == 1;
        if (form_->Scene == SceneId::Play) levelsPlayed.insert(form_->Round.Level);
        CheckState(frame);
        if (::testing::Test::HasFatalFailure()) return;
      }
    }
  };

  run(false, frames);
  ASSERT_FALSE(HasFatalFailure());
  // Then back to the title and out through the exit item.
  run(true, frame + 200000);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(fake_->closeRequested) << "never reached the exit item, scene " << form_->Scene;
  EXPECT_TRUE(fake_->errors.empty()) << fake_->errors.front();

  if (frames >= 50000) {
    for (int scene : {1, 2, 3, 4, 10, 11, 12, 13, 20})
      EXPECT_GT(visits[scene], 0) << "scene " << scene << " never seen";
    EXPECT_EQ(levelsPlayed, (std::set<int>{0, 1, 2, 3}));
    for (int i = 0; i < 4; ++i) EXPECT_GT(optionChanges[i], 0) << "option " << i << " never changed";
    EXPECT_GT(fake_->displayLog.size(), 0u) << "full screen never reached the display";
    EXPECT_GT(joystickFrames, 0);
  }
  std::string seen;
  for (const auto& [scene, n] : visits) seen += " " + std::to_string(scene) + ":" + std::to_string(n);
  std::printf("monkey: %ld frames (%ld on the joystick), scenes%s\n", frame, joystickFrames,
              seen.c_str());

  form_->FormDestroy();
  destroyed_ = true;
  const std::vector<uint8_t> saved = ReadBytes(Data("data.ktn"));
  ASSERT_EQ(saved.size(), kSaveFileSize);
  FakePlatform again(dir_->str());
  TForm1 reread(again.Get());
  reread.BaseDir = dir_->str();
  ASSERT_EQ(reread.RankLoad(), 0);
  const TForm1& f = *form_;
  EXPECT_EQ(reread.Options.FullScreen, f.Options.FullScreen);
  EXPECT_EQ(reread.Options.UseJoystick, f.Options.UseJoystick);
  EXPECT_EQ(reread.Options.SoundOn, f.Options.SoundOn);
  EXPECT_EQ(reread.Options.MusicMode, f.Options.MusicMode);
  EXPECT_EQ(reread.Options.ExtraOpen, f.Options.ExtraOpen);
  for (int l = 0; l < 4; ++l) {
    for (int r = 0; r < 5; ++r) {
      EXPECT_EQ(reread.Ranks.RankScore[l][r], f.Ranks.RankScore[l][r]) << l << "," << r;
      EXPECT_EQ(reread.Ranks.RankStage[l][r], f.Ranks.RankStage[l][r]) << l << "," << r;
      for (int k = 0; k < 3; ++k)
        EXPECT_EQ(reread.Ranks.RankName[l][r][k], f.Ranks.RankName[l][r][k]);
    }
  }
}

}  // namespace
}  // namespace tilkana::testing
