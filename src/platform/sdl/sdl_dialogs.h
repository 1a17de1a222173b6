// Message boxes through SDL, echoed on stderr for logs.
#pragma once

#include "platform/dialogs.h"

struct SDL_Window;

namespace tilkana {

class SdlDialogs : public Dialogs {
 public:
  // parent may be null; the boxes are then free-standing.
  explicit SdlDialogs(SDL_Window* parent) : parent_(parent) {}

  void ShowError(const std::string& caption, const std::string& text) override;
  void ShowMessage(const std::string& text) override;

 private:
  SDL_Window* parent_;
};

}  // namespace tilkana
