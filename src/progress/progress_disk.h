// SPDX-License-Identifier: MIT
// The progress file on disk: read at start, and at the end of every round
// written again, merged with the file as another game may have left it.
// A file that is damaged or cannot be read is never written over.
#pragma once

#include <string>

#include "base/answer_history.h"
#include "base/round_log.h"

namespace tilkana {

// What is kept between the writes of one session.
struct ProgressStore {
  // The rounds recorded since the file was last written: what the next
  // write adds to the file as another game may have left it.
  AnswerHistory unsaved;
  // The file was damaged or unreadable: it is left as it is.
  bool broken = false;
  // The one warning about the file has been given.
  bool warned = false;
};

// progress.txt in the folder the save file is written to, by the same rule.
std::string ProgressPath(const std::string& baseDir);

// Reads the file at `path` into `history`. A missing file leaves it as it
// is; a damaged or unreadable one too, and marks the store broken, with
// one warning on stderr.
void ReadProgressFile(const std::string& path, AnswerHistory& history, ProgressStore& store);

// Records the round into `history` and the store on the day `date`, then
// writes the file at `path`: the rounds on disk, then the unsaved ones. A
// failure warns once on stderr; a file found damaged is left alone from
// then on.
void KeepRound(const std::string& path, const RoundLog& log, const std::string& date,
               AnswerHistory& history, ProgressStore& store);

}  // namespace tilkana
