// SPDX-License-Identifier: MIT
// Reading the options and rank tables at start, writing them at exit.
#include <cstdio>

#include "base/atomic_file.h"
#include "base/form.h"
#include "base/paths.h"
#include "platform/file_read.h"
#include "platform/translate.h"
#include "ranking/save_file.h"
#include "ranking/save_merge.h"

namespace tilkana {

namespace {

std::span<const uint8_t> AsBytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

}  // namespace

uint8_t TForm1::RankLoad() {
  const std::string path = SavePathForReading(BaseDir);
  RemoveStaleTemporaries(path);
  // A folder, a pipe or a device in its place holds no save: as good as none.
  const FileBytes file = ReadFileStart(path, kSaveFileSize);
  if (!file.Ok()) return 1;
  DecodeSave(Options, Ranks, AsBytes(file.bytes));
  RanksLoaded = Ranks;
  return 0;
}

bool TForm1::WriteSave() {
  const std::string path = SavePathForWriting(BaseDir);
  GameOptions options;
  RankTables ranks;
  // Another copy of the game may have saved since this one read the file:
  // its rows go in with ours, under the lock, so neither copy's are lost.
  const WriteResult written =
      WriteMerged(path, kSaveFileSize, [&](const CurrentFile& now, std::string&) {
        options = Options;
        ranks = Ranks;
        if (now.exists) MergeSave(options, ranks, RanksLoaded, AsBytes(now.bytes));
        const auto bytes = EncodeSave(options, ranks);
        return std::optional<std::string>(std::in_place, bytes.begin(), bytes.end());
      },
      {WhenLocked::WriteAnyway});
  if (written.unlocked) {
    FolderLockedAtExit = true;
    std::fprintf(stderr, "tilkana: the save %s: %s\n", path.c_str(), written.why.c_str());
  }
  if (!written) {
    std::fprintf(stderr, "tilkana: かけねぇッス: cannot save the options and ranks to %s: %s\n",
                 path.c_str(), written.why.c_str());
    SaveFailed = true;
    return false;
  }
  // The file holds these now; a later save counts them as read.
  Options = options;
  Ranks = ranks;
  RanksLoaded = ranks;
  return true;
}

void TForm1::RankSave() {
  if (!WriteSave()) P.dialogs.ShowMessage(Tr("かけねぇッス"));
}

}  // namespace tilkana
