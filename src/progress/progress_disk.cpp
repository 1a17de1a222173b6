// SPDX-License-Identifier: MIT
#include "progress/progress_disk.h"

#include <cstdio>
#include <optional>

#include "base/atomic_file.h"
#include "base/paths.h"
#include "platform/file_read.h"
#include "progress/progress_file.h"
#include "util/path_folder.h"

namespace tilkana {

std::string ProgressPath(const std::string& baseDir) {
  return FolderOf(SavePathForWriting(baseDir)) + "progress.txt";
}

void ReadProgressFile(const std::string& path, AnswerHistory& history, ProgressStore& store) {
  RemoveStaleTemporaries(path);
  const FileBytes file = ReadRegularFile(path, kProgressFileLimit);
  // No file yet: the first round makes it.
  if (file.fault == FileFault::Missing) return;
  std::string why = "cannot be read (" + file.why + ")";
  if (file.Ok()) {
    ParsedProgress parsed = ParseProgress(file.bytes);
    if (parsed.ok) {
      history = std::move(parsed.history);
      return;
    }
    why = "is damaged (" + parsed.why + ")";
  }
  // Whatever is there may be the player's years of answers: never write
  // over it, and never stop the game for it.
  store.broken = true;
  store.warned = true;
  std::fprintf(stderr,
               "tilkana: the progress file %s %s; it is left as it is, and this session's "
               "answers are not kept\n",
               path.c_str(), why.c_str());
}

void KeepRound(const std::string& path, const RoundLog& log, const std::string& date,
               AnswerHistory& history, ProgressStore& store) {
  RecordRound(history, log, date);
  RecordRound(store.unsaved, log, date);
  if (store.broken) return;
  AnswerHistory merged;
  bool damaged = false;
  // Another game may have written since: its rounds stay, ours go on top,
  // and our own earlier rounds, already in the file, are not added twice.
  const WriteResult written = WriteMerged(
      path, kProgressFileLimit,
      [&](const CurrentFile& now, std::string& why) -> std::optional<std::string> {
        AnswerHistory onDisk;
        if (now.exists) {
          ParsedProgress parsed;
          if (now.longer)
            parsed.why = "larger than the game ever writes";
          else
            parsed = ParseProgress(now.bytes);
          if (!parsed.ok) {
            damaged = true;
            why = "it is damaged (" + parsed.why + ")";
            return std::nullopt;
          }
          onDisk = std::move(parsed.history);
        }
        merged = MergeHistory(onDisk, store.unsaved);
        return FormatProgress(merged);
      });
  if (written) {
    history = std::move(merged);
    store.unsaved = AnswerHistory();
    return;
  }
  // A file that went bad meanwhile is left alone for the rest of the
  // session; one that cannot be written now may be next round.
  if (damaged) store.broken = true;
  if (store.warned) return;
  store.warned = true;
  std::fprintf(stderr, "tilkana: cannot keep the progress in %s: %s\n", path.c_str(),
               written.why.c_str());
}

}  // namespace tilkana
