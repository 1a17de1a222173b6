// SPDX-License-Identifier: MIT
// The one error type the platform raises: its text is what the player sees
// in the error box; its detail, such as the file, goes only to the log line.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace tilkana {

class GameError : public std::runtime_error {
 public:
  explicit GameError(const std::string& text, std::string detail = {})
      : std::runtime_error(text), detail_(std::move(detail)) {}
  const std::string& detail() const { return detail_; }

 private:
  std::string detail_;
};

// "ファイル %s は開けません": a file that cannot be opened; the reason, when
// known, goes to the log line.
GameError FileOpenError(const std::string& path, const std::string& why = {});
// "ビットマップイメージが不正です": a file that is not a usable bitmap. The
// fixed text does not say which; the detail does.
GameError InvalidBitmapError(const std::string& path = {});

// The log line's text: "text (detail)", or the text alone.
std::string WithDetail(const std::string& text, const std::string& detail);

}  // namespace tilkana
