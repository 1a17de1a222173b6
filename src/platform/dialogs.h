// SPDX-License-Identifier: MIT
// Modal message boxes.
#pragma once

#include <string>

namespace tilkana {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // The application's error box; the caption is the application title. The
  // detail (such as the file) goes to the log beside the text, not into the box.
  virtual void ShowError(const std::string& caption, const std::string& text,
                         const std::string& detail = {}) = 0;
  // A plain message with an OK button.
  virtual void ShowMessage(const std::string& text) = 0;
};

}  // namespace tilkana
