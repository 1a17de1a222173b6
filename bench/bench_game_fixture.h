// SPDX-License-Identifier: MIT
// One game on the fake platform for the benchmarks: booted in a temp folder
// with the build's data linked in, driven frame by frame.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "app/run.h"
#include "game/form.h"
#include "platform/fake/fake_platform.h"
#include "platform/sdl/text_renderer.h"

namespace tilkana {
namespace bench {

namespace fs = std::filesystem;

// A text renderer that can be swapped for a fresh one: the only way to empty
// the glyph cache from outside.
class ResettableText : public TextRenderer {
 public:
  void TextOut(Bitmap& dst, int x, int y, std::string_view sjis) override {
    inner_->TextOut(dst, x, y, sjis);
  }
  void TextOutUtf8(Bitmap& dst, int x, int y, std::string_view utf8) override {
    inner_->TextOutUtf8(dst, x, y, utf8);
  }
  Size TextSizeUtf8(const Font& font, std::string_view utf8) override {
    return inner_->TextSizeUtf8(font, utf8);
  }
  void Reset() {
    auto fresh = std::make_unique<FontTextRenderer>();  // before the old one goes: SDL_ttf stays up
    inner_ = std::move(fresh);
  }

 private:
  std::unique_ptr<TextRenderer> inner_ = std::make_unique<FontTextRenderer>();
};

// One game in a temp folder with the build's data linked in.
class BenchGame {
 public:
  BenchGame() {
    std::string tmpl = (fs::temp_directory_path() / "tilkana-bench-XXXXXX").string();
    dir_ = mkdtemp(tmpl.data());
    for (const char* sub : {"lc", "snd", "mus", "data"})
      fs::create_directory_symlink(fs::path(TILKANA_DATA_DIR) / sub, dir_ / sub);
    fake = std::make_unique<FakePlatform>(dir_.string() + "/");
    platform = std::make_unique<Platform>(
        Platform{*fake, *fake, *fake, *fake, *fake, *fake, *fake, text, fake->Get().images});
    form = std::make_unique<TForm1>(*platform);
  }
  ~BenchGame() {
    if (form->SaveLoaded) form->FormDestroy();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  void Frame() {
    fake->ProcessMessages();
    bool done = true;
    if (form->IdleHooked) form->AppIdle(done);
  }
  void Press(VKey key) {
    fake->Hold(key);
    Frame();
    fake->Release(key);
    Frame();
  }
  // Create event and the logo frame; the title menu is up after this.
  bool Boot(int level) {
    CreateForm(*form);
    if (!form->IdleHooked) return false;
    Frame();
    if (level == 3) {
      form->Options.ExtraOpen = 1;
      form->TitleDraw();
    }
    while (form->Menu.MenuPos != level) Press(VKey::Down);
    return form->Scene == SceneId::TitleMenu;
  }
  // Confirm on the level: the opening runs and the first question is up.
  bool Start() {
    Press(VKey::Z);
    return form->Scene == SceneId::Play;
  }
  // Boots and starts a round at `level`; on failure marks the benchmark skipped.
  bool Playing(benchmark::State& state, int level) {
    if (Boot(level) && Start()) return true;
    state.SkipWithError("the round did not start");
    return false;
  }
  void AnswerRight() {
    while (form->Menu.MenuPos != form->Round.AnswerPos) Press(VKey::Down);
    Press(VKey::Z);
  }

  ResettableText text;
  std::unique_ptr<FakePlatform> fake;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<TForm1> form;

 private:
  fs::path dir_;
};

}  // namespace bench
}  // namespace tilkana
