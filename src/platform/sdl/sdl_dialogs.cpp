// Message boxes. The text goes to stderr first, so that it is seen even
// where no box can be drawn.
#include "platform/sdl/sdl_dialogs.h"

#include <SDL.h>

#include <cstdio>

namespace tilkana {

namespace {

constexpr const char* kTitle = "Tilkana";

void Show(Uint32 kind, const std::string& caption, const std::string& text, SDL_Window* parent) {
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  std::fflush(stderr);
  SDL_ShowSimpleMessageBox(kind, caption.c_str(), text.c_str(), parent);
}

}  // namespace

void SdlDialogs::ShowError(const std::string& caption, const std::string& text) {
  Show(SDL_MESSAGEBOX_ERROR, caption, text, parent_);
}

void SdlDialogs::ShowMessage(const std::string& text) {
  Show(SDL_MESSAGEBOX_INFORMATION, kTitle, text, parent_);
}

}  // namespace tilkana
