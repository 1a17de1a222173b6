// SPDX-License-Identifier: MIT
#include "temp_files.h"

#include <unistd.h>

#include <fstream>

namespace tilkana::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
  // mkdtemp needs the six X at the end and overwrites them in place, hence a writable string.
  std::string tmpl = (fs::temp_directory_path() / "tilkana-test-XXXXXX").string();
  path_ = mkdtemp(tmpl.data());
}

// The error_code form keeps a failed removal from throwing out of the destructor, which would end
// the test program.
TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

// A file that cannot be opened reads as empty.
std::vector<uint8_t> ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace tilkana::testing
