// SPDX-License-Identifier: MIT
// Windows has no fontconfig and no IPA fonts: the game folder carries its
// own, in fonts/ beside the program, and each face the game names maps to
// one of them.
#include <string>

#include "platform/error.h"
#include "platform/file_read.h"
#include "platform/process.h"
#include "platform/sdl/font_lookup.h"
#include "platform/translate.h"

namespace tilkana {

namespace {

std::string FontFolder() {
  const std::string self = ExecutableFile();
  const size_t slash = self.find_last_of('/');
  return (slash == std::string::npos ? std::string("./") : self.substr(0, slash + 1)) + "fonts/";
}

bool Readable(const std::string& path) { return ReadFileStart(path, 4).Ok(); }

FontFile Shipped(const char* file) {
  const std::string path = FontFolder() + file;
  if (!Readable(path))
    throw GameError(Tr("日本語フォントが見つかりません: fonts-ipafont-gothic をインストールしてください"),
                    "no font at " + path);
  return {path, 0};
}

}  // namespace

FontFile FindJapaneseFont(const std::string&) { return Shipped("ipag.ttf"); }

FontFile FindFont(const std::string& face) {
  if (face.rfind("DejaVu Sans Mono", 0) == 0) return Shipped("DejaVuSansMono.ttf");
  if (face.rfind("DejaVu Sans", 0) == 0) return Shipped("DejaVuSans.ttf");
  return Shipped("ipag.ttf");
}

std::string FindJapaneseGothic(const std::string& face) { return FindJapaneseFont(face).path; }

}  // namespace tilkana
