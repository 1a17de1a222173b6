// SPDX-License-Identifier: MIT
// What every fuzz entry shares: a failed property throws, so libFuzzer sees
// a crash and the regression test sees a failure with its text.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string>

namespace tilkana::fuzz {

struct PropertyFailed : std::logic_error {
  using std::logic_error::logic_error;
};

inline void Require(bool ok, const char* what) {
  if (!ok) throw PropertyFailed(what);
}

using Bytes = std::span<const uint8_t>;

// A scratch file of this process, removed at exit; fuzz jobs run side by side.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& suffix) {
    std::string tmpl = "/tmp/tilkana-fuzz-XXXXXX" + suffix;
    const int fd = mkstemps(tmpl.data(), static_cast<int>(suffix.size()));
    if (fd < 0) std::abort();
    close(fd);
    path_ = tmpl;
  }
  ~ScratchFile() { unlink(path_.c_str()); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& Write(Bytes bytes) const {
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    if (f == nullptr) std::abort();
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path_;
  }

 private:
  std::string path_;
};

}  // namespace tilkana::fuzz
