// Reading the options and rank tables at start, writing them at exit.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/form.h"
#include "app/paths.h"
#include "ranking/save_file.h"

namespace tilkana {

uint8_t TForm1::RankLoad() {
  const std::string path = SavePathForReading(BaseDir);
  // A folder opens for reading here, yet holds no save: as good as none.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return 1;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return 1;
  uint8_t bytes[kSaveFileSize];
  const size_t n = std::fread(bytes, 1, sizeof bytes, file.get());
  DecodeSave(*this, std::span<const uint8_t>(bytes, n));
  return 0;
}

void TForm1::RankSave() {
  const auto bytes = EncodeSave(*this);
  if (!WriteFileAtomically(SavePathForWriting(BaseDir), bytes)) P.dialogs.ShowMessage("かけねぇッス");
}

}  // namespace tilkana
