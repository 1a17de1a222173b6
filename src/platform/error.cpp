// SPDX-License-Identifier: MIT
#include "platform/error.h"

#include "platform/translate.h"

namespace tilkana {

// Builds the platform's errors with a translated message as the text and the path or reason as the
// detail, which WithDetail joins for the log.
GameError FileOpenError(const std::string& path, const std::string& why) {
  return GameError(Tr("ファイル %s は開けません", path), why);
}

GameError InvalidBitmapError(const std::string& path) {
  return GameError(Tr("ビットマップイメージが不正です"), path);
}

std::string WithDetail(const std::string& text, const std::string& detail) {
  if (detail.empty()) return text;
  // Without a text the detail stands alone, unbracketed.
  return text.empty() ? detail : text + " (" + detail + ")";
}

}  // namespace tilkana
