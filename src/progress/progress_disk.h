// SPDX-License-Identifier: MIT
// The progress file on disk: read at start, and at the end of every round
// written again, merged with the file as another game may have left it.
// A file that is damaged or cannot be read is never written over.
#pragma once

#include <string>

#include "base/answer_history.h"
#include "base/atomic_file.h"
#include "base/round_log.h"
#include "progress/progress_file.h"

namespace tilkana {

// What is kept between the writes of one session.
struct ProgressStore {
  // The rounds recorded since the file was last written: what the next
  // write adds to the file as another game may have left it.
  AnswerHistory unsaved;
  // The days of today's set as the file held them when last read or
  // written, with ours since; and ours not yet written.
  std::vector<DayPlayed> days;
  std::vector<DayPlayed> unsavedDays;
  // The file was damaged or unreadable: it is left as it is.
  bool broken = false;
  // The one warning about the file has been given.
  bool warned = false;
  // Another program held the folder's lock at a round's end: the rounds wait
  // in `unsaved` for the next round or the exit (said once).
  bool busy = false;
};

// progress.txt in the folder the save file is written to, by the same rule.
std::string ProgressPath(const std::string& baseDir);

// Reads the file at `path` into `history` and the store's days. A missing file leaves it as it
// is; a damaged or unreadable one too, and marks the store broken, with
// one warning on stderr.
void ReadProgressFile(const std::string& path, AnswerHistory& history, ProgressStore& store);

// Writes the unsaved rounds and days into the file at `path`, merged with
// it as it stands: the rounds on disk, then the unsaved ones, and `history`
// becomes the file's (the days likewise the store's). A folder another program keeps locked leaves them unsaved for
// the next try, said once until they are written; another failure warns
// once on stderr, and a file found damaged is left alone from then on.
void WriteProgressFile(const std::string& path, const WriteOptions& options,
                       AnswerHistory& history, ProgressStore& store);

// Records the round into `history` and the store on the day `date`, with the
// schedules it moved, then writes the file at `path` (WriteProgressFile).
void KeepRound(const std::string& path, const RoundLog& log, const std::string& date,
               AnswerHistory& history, ProgressStore& store);

// Today's set played as a scored round: kept in the store's days, written
// with the next write (KeepRound of the same round).
void RecordDay(ProgressStore& store, const DayPlayed& day);

// Whether anything waits to be written.
inline bool HasUnsaved(const ProgressStore& store) {
  return store.unsaved.rounds > 0 || !store.unsavedDays.empty();
}

}  // namespace tilkana
