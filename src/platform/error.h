// The one error type the platform raises: its text is what the player sees
// in the error box.
#pragma once

#include <stdexcept>
#include <string>

namespace tilkana {

class GameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "ファイル %s は開けません": a file that cannot be opened.
GameError FileOpenError(const std::string& path);
// "ビットマップイメージが不正です": a file that is not a usable bitmap.
GameError InvalidBitmapError();

}  // namespace tilkana
