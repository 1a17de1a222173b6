// SPDX-License-Identifier: MIT
// Settings files from any bytes: read with the defaults or the file's own
// values, and a file that reads is written back with new values that the
// next start reads as they were written.
//
// The first byte picks the values written; the rest is the file.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/settings.h"
#include "platform/window.h"
#include "fuzz_check.h"

namespace tilkana::fuzz {

namespace detail {

// A folder of this process for the file, removed at exit; the writer
// syncs, so memory is the place for it when there is some.
class ScratchFolder {
 public:
  ScratchFolder() {
    struct stat st{};
    std::string tmpl = std::string(stat("/dev/shm", &st) == 0 ? "/dev/shm" : "/tmp") +
                       "/tilkana-fuzz-XXXXXX";
    if (mkdtemp(tmpl.data()) == nullptr) std::abort();
    path_ = tmpl;
  }
  ~ScratchFolder() {
    unlink(File().c_str());
    rmdir(path_.c_str());
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::string File() const { return path_ + "/settings"; }

 private:
  std::string path_;
};

}  // namespace detail

inline void FuzzSettings(Bytes data) {
  static const detail::ScratchFolder folder;
  const std::string path = folder.File();
  const Bytes text = data.empty() ? data : data.subspan(1);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);

  std::string warning;
  const Settings loaded = LoadSettings(path, warning);
  Require(warning.find('\n') == std::string::npos, "the warning is one line");
  Require(warning.empty() || loaded == Settings{}, "a damaged file gives the defaults");
  Require((loaded.scale >= 0 && loaded.scale <= 4) || loaded.scale == kScaleFit,
          "the scale read is one the window takes");

  const uint8_t pick = data.empty() ? 0 : data[0];
  // The face line is the player's own, which the game keeps as it stands.
  const Settings wanted{pick % 6 == 5 ? kScaleFit : pick % 6, (pick & 8) == 0, loaded.face};
  const WriteResult saved = SaveSettings(path, wanted);
  Require(saved.ok == saved.why.empty(), "a write is refused, with a reason, exactly when it fails");
  // A file that reads is refused only when our lines would grow it past
  // what the next start reads.
  Require(saved.ok || !warning.empty() || saved.why.find("larger than") != std::string::npos,
          "a file that reads takes new values");
  if (!saved.ok) return;
  const Settings back = LoadSettings(path, warning);
  Require(warning.empty(), "a file written reads without a warning");
  Require(back == wanted, "a file written reads back the values written");
}

}  // namespace tilkana::fuzz
