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
      // A file of an earlier version may list more picks than are kept.
      KeepMostPicked(History);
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

namespace {

// Writes the rounds kept in memory into the file, merged with it as it
// stands. A folder another program keeps locked leaves them in memory for
// the next try, said once until they are written.
void WriteProgress(TForm1& form, const WriteOptions& options) {
  if (form.ProgressBroken) return;
  const std::string path = ProgressPath(form.BaseDir);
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
        merged = MergeHistory(onDisk, form.ProgressUnsaved);
        KeepMostPicked(merged);
        std::string text = FormatProgress(merged);
        // Never more than the next start reads: the rounds stay in memory.
        if (text.size() > kProgressFileLimit) {
          why = "it would grow past the " + std::to_string(kProgressFileLimit) +
                " bytes the game reads back; the answers are kept in memory";
          return std::nullopt;
        }
        return text;
      },
      options);
  if (written) {
    if (written.unlocked)
      std::fprintf(stderr, "tilkana: the progress file %s: %s\n", path.c_str(),
                   written.why.c_str());
    else if (form.ProgressBusy)
      std::fprintf(stderr, "tilkana: the answers kept while %s was locked are written now\n",
                   path.c_str());
    form.ProgressBusy = false;
    form.History = std::move(merged);
    form.ProgressUnsaved = AnswerHistory();
    return;
  }
  if (written.busy) {
    if (form.ProgressBusy) return;
    form.ProgressBusy = true;
    std::fprintf(stderr,
                 "tilkana: cannot keep the progress in %s now: %s; the answers are kept and "
                 "written at the next round's end or at exit\n",
                 path.c_str(), written.why.c_str());
    return;
  }
  // A file that went bad meanwhile is left alone for the rest of the
  // session; one that cannot be written now may be next round.
  if (damaged) form.ProgressBroken = true;
  if (form.ProgressWarned) return;
  form.ProgressWarned = true;
  std::fprintf(stderr, "tilkana: cannot keep the progress in %s: %s\n", path.c_str(),
               written.why.c_str());
}

}  // namespace

void TForm1::SaveProgress() {
  const std::string date = LocalDate(P.clock.CalendarTime());
  RecordRound(History, Log, date);
  RecordRound(ProgressUnsaved, Log, date);
  TakeSchedules(ProgressUnsaved, History);
  // On the game's thread: a lock held elsewhere costs at most the wait.
  WriteProgress(*this, {});
}

void TForm1::SaveProgressAtExit() {
  if (ProgressUnsaved.rounds == 0) return;
  // The answers must not be lost with the program: after the wait (none when
  // the save just found the folder locked) they are written anyway.
  WriteProgress(*this, {WhenLocked::WriteAnyway, FolderLockedAtExit ? 0 : kLockWaitMs});
}

}  // namespace tilkana
