// SPDX-License-Identifier: MIT
#include "game_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "app/run.h"
#include "bmp/bmp_writer.h"

namespace tilkana::testing {

namespace fs = std::filesystem;

bool SameBlock(const Bitmap& a, int x, int y, const Bitmap& b, int sx, int sy, int w, int h) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (a.Pixel(x + i, y + j) != b.Pixel(sx + i, sy + j)) return false;
  return true;
}

void GameTest::SetUp() { MakeGame(); }

void GameTest::MakeGame(bool copyData) {
  form_.reset();
  fake_.reset();
  dir_ = std::make_unique<TempDir>();
  for (const char* sub : {"lc", "snd", "mus", "data"}) {
    const fs::path from = fs::path(TILKANA_DATA_DIR) / sub;
    if (copyData)
      fs::copy(from, dir_->path() / sub, fs::copy_options::recursive);
    else
#ifdef _WIN32
      // Wine makes no folder links: the files are linked one by one.
      fs::copy(from, dir_->path() / sub,
               fs::copy_options::recursive | fs::copy_options::create_hard_links);
#else
      fs::create_directory_symlink(from, dir_->path() / sub);
#endif
  }
  // A player's folder of its own, so sets the tester installed do not count.
  setenv("XDG_DATA_HOME", (dir_->str() + "xdg").c_str(), 1);
  fake_ = std::make_unique<FakePlatform>(dir_->str());
  fake_->now = StartTick();
  form_ = std::make_unique<TForm1>(fake_->Get());
  // The rounds here check the flow without the review (review=off); the
  // review's own tests turn it on.
  form_->ReviewOn = false;
  destroyed_ = false;
}

void GameTest::TearDown() {
  // FormDestroy must not run twice: a test that has already run it has to leave destroyed_ set.
  if (form_ && !destroyed_) form_->FormDestroy();
}

void GameTest::Create() { CreateForm(*form_); }

bool GameTest::Frame() { return RunMessageLoopOnce(*form_); }

uint32_t StartTick() {
  // The suite runs twice: from an early tick, and from just before the
  // 32-bit counter wraps, so every wait and tick comparison crosses it.
  const char* env = std::getenv("TILKANA_TEST_START_TICK");
  // Base 0 lets the variable be written in decimal or, with a 0x prefix, in hexadecimal.
  return env != nullptr && *env != '\0' ? static_cast<uint32_t>(std::strtoul(env, nullptr, 0))
                                        : 0x1000u;
}

void GameTest::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

void GameTest::Press(VKey key) {
  fake_->Hold(key);
  Frame();
  fake_->Release(key);
  // This second frame lets the game see the key up, so that the next Press counts as a new one.
  Frame();
}

bool GameTest::RunUntilScene(SceneId scene, int limit) {
  for (int i = 0; i < limit && form_->Scene != scene; ++i) Frame();
  return form_->Scene == scene;
}

void GameTest::Boot() {
  Create();
  ASSERT_TRUE(form_->IdleHooked) << (fake_->errors.empty() ? "" : fake_->errors.back());
  Frame();
  ASSERT_EQ(form_->Scene, SceneId::TitleMenu);
}

// Level 3 is a round only when ExtraOpen is 1; otherwise that menu position is the options entry
// and the scene check below fails.
void GameTest::StartLevel(int level) {
  while (form_->Menu.MenuPos != level) Press(VKey::Down);
  Press(VKey::Z);
  ASSERT_EQ(form_->Scene, SceneId::Play) << (fake_->errors.empty() ? "" : fake_->errors.back());
}

void GameTest::KeepShown(const char* folder, const std::string& name) const {
  const char* path = std::getenv(folder);
  if (path == nullptr) return;
  const Bitmap& b = fake_->shown;
  std::vector<uint32_t> rgb;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) rgb.push_back(b.Pixel(x, y) & 0xFFFFFF);
  WriteBytes(std::string(path) + "/" + name + ".bmp", bmp::Encode(b.Width(), b.Height(), rgb));
}

void GameTest::Answer(bool right) {
  // The wrong choice is the box after the right one, wrapping round: for an answer at 3 it is box
  // 0.
  const int target = right ? form_->Round.AnswerPos : (form_->Round.AnswerPos + 1) % 4;
  while (form_->Menu.MenuPos != target) Press(VKey::Down);
  Press(VKey::Z);
}

}  // namespace tilkana::testing
