// SPDX-License-Identifier: MIT
// The progress file on disk: read at start, written at the end of every
// round, beside the save file.
#include <cstdio>

#include "base/atomic_file.h"
#include "base/form.h"
#include "base/paths.h"
#include "platform/file_read.h"
#include "progress/progress_file.h"

namespace tilkana {

namespace {

// In the folder the save file is written to, by the same rule.
std::string ProgressPath(const std::string& baseDir) {
  const std::string save = SavePathForWriting(baseDir);
  return save.substr(0, save.find_last_of('/') + 1) + "progress.txt";
}

}  // namespace

void TForm1::LoadProgress() {
  const std::string path = ProgressPath(BaseDir);
  RemoveStaleTemporaries(path);
  const FileBytes file = ReadRegularFile(path, kProgressFileLimit);
  // No file yet: the first round makes it.
  if (file.fault == FileFault::Missing) return;
  std::string why = "cannot be read (" + file.why + ")";
  if (file.Ok()) {
    ParsedProgress parsed = ParseProgress(file.bytes);
    if (parsed.ok) {
      History = std::move(parsed.history);
      return;
    }
    why = "is damaged (" + parsed.why + ")";
  }
  // Whatever is there may be the player's years of answers: never write
  // over it, and never stop the game for it.
  ProgressBroken = true;
  ProgressWarned = true;
  std::fprintf(stderr,
               "tilkana: the progress file %s %s; it is left as it is, and this session's "
               "answers are not kept\n",
               path.c_str(), why.c_str());
}

void TForm1::SaveProgress() {
  const std::string date = LocalDate(P.clock.CalendarTime());
  RecordRound(History, Log, date);
  RecordRound(ProgressUnsaved, Log, date);
  TakeSchedules(ProgressUnsaved, History);
  if (ProgressBroken) return;
  const std::string path = ProgressPath(BaseDir);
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
        merged = MergeHistory(onDisk, ProgressUnsaved);
        return FormatProgress(merged);
      });
  if (written) {
    History = std::move(merged);
    ProgressUnsaved = AnswerHistory();
    return;
  }
  // A file that went bad meanwhile is left alone for the rest of the
  // session; one that cannot be written now may be next round.
  if (damaged) ProgressBroken = true;
  if (ProgressWarned) return;
  ProgressWarned = true;
  std::fprintf(stderr, "tilkana: cannot keep the progress in %s: %s\n", path.c_str(),
               written.why.c_str());
}

}  // namespace tilkana
