// SPDX-License-Identifier: MIT
#include "progress/progress_disk.h"

#include <cstdio>
#include <optional>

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
      store.days = std::move(parsed.days);
      // A file of an earlier version may list more picks than are kept.
      KeepMostPicked(history);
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

void WriteProgressFile(const std::string& path, const WriteOptions& options,
                       AnswerHistory& history, ProgressStore& store) {
  if (store.broken) return;
  AnswerHistory merged;
  std::vector<DayPlayed> mergedDays;
  bool damaged = false;
  // Another game may have written since: its rounds stay, ours go on top,
  // and our own earlier rounds, already in the file, are not added twice.
  const WriteResult written = WriteMerged(
      path, kProgressFileLimit,
      [&](const CurrentFile& now, std::string& why) -> std::optional<std::string> {
        AnswerHistory onDisk;
        std::vector<DayPlayed> daysOnDisk;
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
          daysOnDisk = std::move(parsed.days);
        }
        merged = MergeHistory(onDisk, store.unsaved);
        KeepMostPicked(merged);
        mergedDays = MergeDays(daysOnDisk, store.unsavedDays);
        std::string text = FormatProgress(merged, mergedDays);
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
    else if (store.busy)
      std::fprintf(stderr, "tilkana: the answers kept while %s was locked are written now\n",
                   path.c_str());
    store.busy = false;
    history = std::move(merged);
    store.unsaved = AnswerHistory();
    store.days = std::move(mergedDays);
    store.unsavedDays.clear();
    return;
  }
  if (written.busy) {
    if (store.busy) return;
    store.busy = true;
    std::fprintf(stderr,
                 "tilkana: cannot keep the progress in %s now: %s; the answers are kept and "
                 "written at the next round's end or at exit\n",
                 path.c_str(), written.why.c_str());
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

void RecordDay(ProgressStore& store, const DayPlayed& day) {
  store.unsavedDays = MergeDays(store.unsavedDays, {day});
  store.days = MergeDays(store.days, {day});
}

void KeepRound(const std::string& path, const RoundLog& log, const std::string& date,
               AnswerHistory& history, ProgressStore& store) {
  RecordRound(history, log, date);
  RecordRound(store.unsaved, log, date);
  TakeSchedules(store.unsaved, history);
  // On the game's thread: a lock held elsewhere costs at most the wait.
  WriteProgressFile(path, {}, history, store);
}

}  // namespace tilkana
