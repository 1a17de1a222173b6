// SPDX-License-Identifier: MIT
// The form's progress file: read at start, written at the end of every
// round, beside the save file.
#include "game/form.h"
#include "progress/progress_disk.h"
#include "progress/progress_file.h"

namespace tilkana {

void TForm1::LoadProgress() { ReadProgressFile(ProgressPath(BaseDir), History, Progress); }

void TForm1::SaveProgress() {
  KeepRound(ProgressPath(BaseDir), Log, LocalDate(P.clock.CalendarTime()), History, Progress);
}

void TForm1::SaveProgressAtExit() {
  if (!HasUnsaved(Progress)) return;
  // The answers must not be lost with the program: after the wait (none when
  // the save just found the folder locked) they are written anyway.
  WriteProgressFile(ProgressPath(BaseDir),
                    {WhenLocked::WriteAnyway, FolderLockedAtExit ? 0 : kLockWaitMs}, History,
                    Progress);
}

}  // namespace tilkana
