// SPDX-License-Identifier: MIT
// Message boxes. The text goes to stderr first, so that it is seen even
// where no box can be drawn at all. A close-asking signal ends any box.
#include "platform/sdl/sdl_dialogs.h"

#include <SDL.h>

#include <cstdio>

#include "platform/error.h"
#include "platform/sdl/box_locale.h"
#include "platform/sdl/box_watch.h"
#include "platform/sdl/sdl_signals.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/video_driver.h"
#include "platform/sdl/window_box.h"

namespace tilkana {

namespace {

constexpr const char* kTitle = "Tilkana";

// On SDL's drivers without a screen nobody could answer a box.
bool SomeoneCanAnswer() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && !IsHeadlessDriver(driver);
}

}  // namespace

void SdlDialogs::Show(uint32_t kind, const std::string& caption, const std::string& text,
                      const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), WithDetail(text, detail).c_str());
  std::fflush(stderr);
  // A session that is ending waits for nobody: the line above is all.
  if (CloseSignalled()) return;
  window_.Map();  // the box is transient for it
  int failed;
  {
    Utf8LocaleForBox utf8;
    BoxWatch watch;
    failed = SDL_ShowSimpleMessageBox(kind, caption.c_str(), text.c_str(), window_.Handle());
  }
  if (failed != 0 && !CloseSignalled() && SomeoneCanAnswer())
    ShowBoxInWindow(window_, text_, caption, text);
}

void SdlDialogs::ShowError(const std::string& caption, const std::string& text,
                           const std::string& detail) {
  Show(SDL_MESSAGEBOX_ERROR, caption, text, detail);
}

void SdlDialogs::ShowMessage(const std::string& text) {
  Show(SDL_MESSAGEBOX_INFORMATION, kTitle, text, {});
}

}  // namespace tilkana
