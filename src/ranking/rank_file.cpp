// SPDX-License-Identifier: MIT
// Reading the options and rank tables at start, writing them at exit.
#include "base/form.h"
#include "base/paths.h"
#include "platform/file_read.h"
#include "ranking/save_file.h"

namespace tilkana {

uint8_t TForm1::RankLoad() {
  const std::string path = SavePathForReading(BaseDir);
  RemoveStaleTemporaries(path);
  // A folder, a pipe or a device in its place holds no save: as good as none.
  const FileBytes file = ReadFileStart(path, kSaveFileSize);
  if (!file.Ok()) return 1;
  DecodeSave(*this, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(file.bytes.data()),
                                             file.bytes.size()));
  return 0;
}

void TForm1::RankSave() {
  const auto bytes = EncodeSave(*this);
  if (!WriteFileAtomically(SavePathForWriting(BaseDir), bytes)) P.dialogs.ShowMessage("かけねぇッス");
}

}  // namespace tilkana
