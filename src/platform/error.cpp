#include "platform/error.h"

namespace tilkana {

GameError FileOpenError(const std::string& path) {
  return GameError("ファイル " + path + " は開けません");
}

GameError InvalidBitmapError() { return GameError("ビットマップイメージが不正です"); }

}  // namespace tilkana
