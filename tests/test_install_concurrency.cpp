// SPDX-License-Identifier: MIT
// Two installs of a question set to one level at the same moment, many
// times over: both report success, and the set in place is one of the two,
// whole, with no temporary file left behind; a refused set beside a good
// one never takes its place.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game_fixture.h"

extern char** environ;

namespace tilkana {
namespace {

namespace fs = std::filesystem;

const std::string kTool = TILKANA_DATA_DIR "tilkana-questions";

// 25 lines of four different kanji, each its own question, the lines in an
// order of their own: every `step`-th of the four-kanji orderings of eight.
std::string Set(int shift) {
  const char* const kanji[] = {"大", "犬", "太", "天", "日", "目", "白", "百"};
  std::vector<std::string> all;
  for (int a = 0; a < 8; ++a)
    for (int b = 0; b < 8; ++b)
      for (int c = 0; c < 8; ++c)
        for (int d = 0; d < 8; ++d)
          if (a != b && a != c && a != d && b != c && b != d && c != d)
            all.push_back(std::string(kanji[a]) + kanji[b] + kanji[c] + kanji[d] + "\n");
  std::string text;
  const size_t step = 2 * static_cast<size_t>(shift) - 1;
  for (size_t i = 0; i < 25; ++i) text += all[i * step];
  return text;
}

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class Installs : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      sets_[i] = (dir_.path() / ("set" + std::to_string(i) + ".txt")).string();
      // The third has a line of three kanji: never installed.
      std::ofstream(sets_[i], std::ios::binary) << (i < 2 ? Set(i + 1) : "大犬太\n" + Set(1));
    }
    xdg_ = "XDG_DATA_HOME=" + (dir_.path() / "xdg").string();
  }

  // Starts `install SET --level 2` with the test's own player folder.
  pid_t Start(int set) {
    std::vector<std::string> env = {xdg_};
    for (char** e = environ; *e != nullptr; ++e)
      if (std::string(*e).rfind("XDG_DATA_HOME=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp, argv;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string args[] = {kTool, "install", sets_[set], "--level", "2"};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, kTool.c_str(), &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    return failed == 0 ? pid : -1;
  }

  static int Wait(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path Installed() const { return dir_.path() / "xdg/tilkana/data/02.rem"; }

  testing::TempDir dir_;
  std::string sets_[3];
  std::string xdg_;
};

TEST_F(Installs, TwoAtOnceBothSucceedAndOneWholeSetIsInPlace) {
  // Each set's file as a lone install leaves it.
  std::string alone[2];
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(Wait(Start(i)), 0);
    alone[i] = Slurp(Installed());
  }
  ASSERT_NE(alone[0], alone[1]);

  constexpr int kRounds = 150;
  int failures = 0, placed[2] = {0, 0};
  for (int round = 0; round < kRounds; ++round) {
    const pid_t a = Start(round % 2), b = Start(1 - round % 2);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    const int statusA = Wait(a), statusB = Wait(b);
    if (statusA != 0 || statusB != 0) {
      ++failures;
      ADD_FAILURE() << "round " << round << ": exit statuses " << statusA << " and " << statusB;
    }
    const std::string now = Slurp(Installed());
    if (now == alone[0])
      ++placed[0];
    else if (now == alone[1])
      ++placed[1];
    else
      ADD_FAILURE() << "round " << round << ": a set of " << now.size() << " bytes, neither";
    if (failures > 5) break;
  }
  std::vector<std::string> others;
  for (const auto& e : fs::directory_iterator(Installed().parent_path()))
    if (e.path().filename() != "02.rem") others.push_back(e.path().filename().string());
  EXPECT_EQ(others, std::vector<std::string>{}) << "no temporary left";
  std::printf("concurrent installs: first set in place %d times, second %d\n", placed[0],
              placed[1]);
}

// A run that fails leaves the set in place as it was, and a run that
// succeeds finds its own set in place when it is done, whatever ran beside.
TEST_F(Installs, AFailedInstallBesideAGoodOneLeavesTheGoodSet) {
  std::string alone[2];
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(Wait(Start(i)), 0);
    alone[i] = Slurp(Installed());
  }
  for (int round = 0; round < 50; ++round) {
    const int good = round % 2;
    const pid_t bad = Start(2), ok = Start(good);
    ASSERT_GT(bad, 0);
    ASSERT_GT(ok, 0);
    EXPECT_EQ(Wait(bad), 1) << "round " << round;
    EXPECT_EQ(Wait(ok), 0) << "round " << round;
    EXPECT_EQ(Slurp(Installed()), alone[good]) << "round " << round;
  }
}

}  // namespace
}  // namespace tilkana
