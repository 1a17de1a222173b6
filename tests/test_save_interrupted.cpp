// SPDX-License-Identifier: MIT
// A save killed at any moment leaves data.ktn whole: the old bytes or the
// new, never a mix or a short file. A child saves in a loop and is killed
// with SIGKILL after a delay that differs from run to run.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>

#include "game_fixture.h"
#include "app/settings.h"
#include "base/atomic_file.h"
#include "ranking/save_file.h"

namespace tilkana::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class SaveInterruptedTest : public GameTest {
 protected:
  // Two save files that differ in every byte.
  static std::vector<uint8_t> Pattern(uint8_t seed) {
    std::vector<uint8_t> b(kSaveFileSize);
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(seed + 7 * i);
    return b;
  }

  // Forks a child that runs `save` with the two contents turn about, kills
  // it `delayUs` after it has started, and waits for it.
  template <typename Save>
  void KillWhileSaving(Save save, int delayUs) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      const char go = 1;
      if (write(ready[1], &go, 1) != 1) _exit(1);
      for (unsigned n = 0;; ++n) save(n % 2 == 0 ? new_ : old_);
    }
    close(ready[1]);
    char go = 0;
    ASSERT_EQ(read(ready[0], &go, 1), 1);
    close(ready[0]);
    const auto until = Clock::now() + std::chrono::microseconds(delayUs);
    while (Clock::now() < until) {
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself";
  }

  // The file is one of the two whole contents; the temporary files a kill
  // left are counted, and the next load (or `cleanUp`) must remove every one.
  void CheckWhole(int run, const std::function<void()>& cleanUp = nullptr) {
    const std::vector<uint8_t> now = ReadBytes(path_);
    if (now == old_)
      ++olds_;
    else if (now == new_)
      ++news_;
    else
      ADD_FAILURE() << "run " << run << ": " << path_.filename() << " holds " << now.size()
                    << " bytes of neither";
    strays_ += static_cast<int>(Strays().size());
    if (cleanUp) {
      cleanUp();
    } else {
      form_->BaseDir = dir_->str();
      form_->RankLoad();
    }
    for (const std::string& name : Strays()) ADD_FAILURE() << "run " << run << ": stale " << name;
  }

  // Everything in the folder but the file and the game data's links.
  std::vector<std::string> Strays() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_->path())) {
      const std::string name = entry.path().filename().string();
      if (name != path_.filename() && !entry.is_symlink()) names.push_back(name);
    }
    return names;
  }

  // Delays spread over 0..2 ms, or over three saves when a save is slower.
  int MaxDelayUs() {
    const auto start = Clock::now();
    for (int i = 0; i < 5; ++i) WriteFileAtomically(path_.string(), old_);
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    return std::max<int>(2000, static_cast<int>(us.count() * 3 / 5));
  }

  fs::path path_;
  std::vector<uint8_t> old_ = Pattern(1), new_ = Pattern(100);
  int olds_ = 0, news_ = 0, strays_ = 0;
};

TEST_F(SaveInterruptedTest, KilledWriterLeavesOldOrNewFile) {
  path_ = Data("data.ktn");
  const int maxDelay = MaxDelayUs();
  std::mt19937 rng(7);
  constexpr int kRuns = 200;
  for (int run = 0; run < kRuns; ++run) {
    const int delay = maxDelay * run / kRuns + std::uniform_int_distribution<int>(0, 9)(rng);
    KillWhileSaving([&](const std::vector<uint8_t>& b) { WriteFileAtomically(path_.string(), b); },
                    delay);
    if (HasFatalFailure()) return;
    CheckWhole(run);
  }
  // Both contents turn up, so the kills did land in the middle of the loop.
  EXPECT_GT(olds_, 0);
  EXPECT_GT(news_, 0);
  std::printf("killed saves: %d old, %d new, %d temporary files left, all removed at load (max "
              "delay %d us)\n",
              olds_, news_, strays_, maxDelay);
}

TEST_F(SaveInterruptedTest, KilledRankSaveLeavesOldOrNewFile) {
  path_ = Data("data.ktn");
  Create();
  ASSERT_TRUE(form_->SaveLoaded);
  // The form saves what the two contents hold.
  DecodeSave(form_->Options, form_->Ranks, old_);
  form_->RankSave();
  ASSERT_EQ(ReadBytes(path_), old_);
  const int maxDelay = MaxDelayUs();
  constexpr int kRuns = 100;
  for (int run = 0; run < kRuns; ++run) {
    KillWhileSaving(
        [&](const std::vector<uint8_t>& b) {
          DecodeSave(form_->Options, form_->Ranks, b);
          form_->RankSave();
        },
        maxDelay * run / kRuns);
    if (HasFatalFailure()) return;
    CheckWhole(run);
  }
  EXPECT_GT(olds_ + news_, 0);
  EXPECT_TRUE(fake_->messages.empty());
}

// The settings go through the same writer, merged with the file's other
// lines: a kill leaves the one text or the other.
TEST_F(SaveInterruptedTest, KilledSettingsSaveLeavesOldOrNewFile) {
  path_ = Data("settings");
  const std::string head = "# the player's own notes\nfuture=thing\n";
  const auto text = [&](int scale) {
    const std::string t = head + "scale=" + std::to_string(scale) + "\n";
    return std::vector<uint8_t>(t.begin(), t.end());
  };
  old_ = text(2);
  new_ = text(3);
  WriteBytes(path_, old_);
  const int maxDelay = MaxDelayUs();
  constexpr int kRuns = 100;
  for (int run = 0; run < kRuns; ++run) {
    KillWhileSaving(
        [&](const std::vector<uint8_t>& b) {
          SaveSettings(path_.string(), Settings{b == new_ ? 3 : 2});
        },
        maxDelay * run / kRuns);
    if (HasFatalFailure()) return;
    CheckWhole(run, [&] { RemoveStaleTemporaries(path_.string()); });
  }
  EXPECT_GT(olds_ + news_, 0);
}

}  // namespace
}  // namespace tilkana::testing
