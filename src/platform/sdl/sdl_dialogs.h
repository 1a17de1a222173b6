// SPDX-License-Identifier: MIT
// Message boxes through SDL, echoed on stderr for logs; drawn in the game's
// window where SDL cannot draw its own.
#pragma once

#include <cstdint>

#include "platform/dialogs.h"

namespace tilkana {

class FontTextRenderer;
class SdlWindow;

class SdlDialogs : public Dialogs {
 public:
  SdlDialogs(SdlWindow& window, FontTextRenderer& text) : window_(window), text_(text) {}

  void ShowError(const std::string& caption, const std::string& text,
                 const std::string& detail = {}) override;
  void ShowMessage(const std::string& text) override;

 private:
  void Show(uint32_t kind, const std::string& caption, const std::string& text,
            const std::string& detail);

  SdlWindow& window_;
  FontTextRenderer& text_;
};

}  // namespace tilkana
