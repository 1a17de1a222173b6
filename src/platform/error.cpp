// SPDX-License-Identifier: MIT
#include "platform/error.h"

namespace tilkana {

GameError FileOpenError(const std::string& path) {
  return GameError("ファイル " + path + " は開けません");
}

GameError InvalidBitmapError(const std::string& path) {
  return GameError("ビットマップイメージが不正です", path);
}

std::string WithDetail(const std::string& text, const std::string& detail) {
  if (detail.empty()) return text;
  return text.empty() ? detail : text + " (" + detail + ")";
}

}  // namespace tilkana
