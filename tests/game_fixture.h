// SPDX-License-Identifier: MIT
// A game on the fake platform in a folder of its own: the build's game data
// linked in, a save file of its own, frames run one by one.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/form.h"
#include "platform/fake/fake_platform.h"
#include "temp_files.h"

namespace tilkana {

// Scene codes print as the numbers they are.
inline std::ostream& operator<<(std::ostream& os, SceneId scene) {
  return os << static_cast<int>(scene);
}

}  // namespace tilkana

namespace tilkana::testing {

// Whether the w×h block at (x, y) of a equals the one at (sx, sy) of b.
bool SameBlock(const Bitmap& a, int x, int y, const Bitmap& b, int sx, int sy, int w, int h);

// The tick count the fake clock starts from (TILKANA_TEST_START_TICK, else 0x1000).
uint32_t StartTick();

class GameTest : public ::testing::Test {
 protected:
  // Links the folders of game data into the temp folder, makes the platform
  // and the form; `copyData` copies instead, for tests that damage files.
  void SetUp() override;
  void TearDown() override;
  void MakeGame(bool copyData = false);

  // FormCreate as the program does it, errors to the error box.
  void Create();
  // One pass of the game's own message loop: messages, then one frame.
  // False once the window is closing (and then no frame runs).
  bool Frame();
  void Frames(int n);
  // Holds the key for one frame, then lets go for one frame.
  void Press(VKey key);
  // Runs frames until the scene is `scene`, at most `limit` frames.
  bool RunUntilScene(SceneId scene, int limit = 100000);
  // Boots to the title: the create event and the logo frame.
  void Boot();
  // From the title, starts a round at `level` and runs to its first question.
  void StartLevel(int level);
  // Answers the current question right or wrong.
  void Answer(bool right);
  std::filesystem::path Data(const std::string& relative) const { return dir_->path() / relative; }
  // Keeps the picture on screen as NAME.bmp in the folder the environment
  // variable `folder` names, if set, for a person to look at.
  void KeepShown(const char* folder, const std::string& name) const;

  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<FakePlatform> fake_;
  std::unique_ptr<TForm1> form_;
  bool destroyed_ = false;
};

}  // namespace tilkana::testing
